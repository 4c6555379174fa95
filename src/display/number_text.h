// The text of numbers: free format, numeric pictures, and reading numbers from text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// Free format: a blank or "-", then the number (7 significant digits for a single, 16 for a
// double, exponent form where the fixed form would need more).
std::string formatNumber(int16_t value);
std::string formatNumber(int32_t value);
std::string formatNumber(float value);
std::string formatNumber(double value);

// A value shaped by a numeric picture such as "$#,###,###,###,###.##"; "%" marks a value too wide.
std::string formatPicture(std::string_view picture, float value);
std::string formatPicture(std::string_view picture, double value);

struct ParsedNumber {
  double value = 0;
  std::size_t end = 0;  // position just after the number (and its type mark, if any)
};

// Reads a number from text starting at start; never fails (no digits read as 0).
ParsedNumber parseNumber(std::string_view text, std::size_t start = 0);

// A number typed at the keyboard: only blanks may follow it. Nothing when the line is rejected.
std::optional<double> parseEntryNumber(std::string_view line);

// Storing a parsed double into a narrower figure: the nearest single, or a 16-bit integer with
// error 6 "Overflow" out of range.
float toSingle(double value);
int16_t toInteger(double value);

}  // namespace talvex
