// The text of numbers: free format, numeric pictures, and reading numbers from text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex {

// Free format: a blank or "-", then the number (7 significant digits for a single, 16 for a
// double, exponent form where the fixed form would need more). A single is widened to double,
// its 16 significant digits are then cut to 7 by the first dropped digit: 0.1f gives " .1".
std::string formatNumber(int16_t value);
std::string formatNumber(int32_t value);
std::string formatNumber(float value);
std::string formatNumber(double value);

// A value shaped by a numeric picture such as "$#,###,###,###,###.##"; "%" marks a value too wide.
// The field is "#" and "," (a "," groups by thousands), then optionally "." and "#"; text before
// and after it, a "$" included, is copied as it is. Rounded at the last decimal by the first
// dropped digit of the value's 16 significant digits. Up to 4 positions too wide, "%" and the
// number in full; more, "%" and an exponent form ("E" for a single, "D" for a double). The text
// always shows at least one digit of the number, even where the field has no room for it. Other
// picture characters ("**", "$$", "+", "-", "^^^^", text fields) are copied as literals.
std::string formatPicture(std::string_view picture, float value);
std::string formatPicture(std::string_view picture, double value);

struct ParsedNumber {
  double value = 0;
  std::size_t end = 0;  // position just after the number (and its type mark, if any)
};

// Reads a number from text starting at start (no digits read as 0). Blanks, tabs and line feeds
// before it are skipped; blanks (carriage returns too) between its characters are ignored, so
// "1 000" reads as 1000. Whatever follows is left for the caller: end stops before the first
// character that is not part of the number, and before blanks that only trail it. A decimal
// text of any length and any exponent reads as the nearest double of what it says, in memory
// and time that do not grow beyond the reading of its characters; one beyond the range of a
// double reads as an infinity of its sign (or 0 when too small), which toSingle and the integer
// conversions report as "Overflow". "&H1F" and "&O17" (or "&17") read as integers, 16-bit
// patterns as integers and longer ones as longs hold them; beyond 32 bits they are error 6
// "Overflow", the only error this raises.
ParsedNumber parseNumber(std::string_view text, std::size_t start = 0);

// A number typed at the keyboard: only blanks may follow it; an empty or all-blank line is 0.
// Nothing when the line is rejected; "Overflow" as parseNumber raises it.
std::optional<double> parseEntryNumber(std::string_view line);

// One numeric item of a data file, starting at start: blanks and line feeds before it are
// skipped; the item ends at a comma, a blank, a carriage return, a line feed or the end of the
// text, and is read with parseNumber (text after its number inside the item is ignored). end is
// where the next item begins: past the blanks after the item and one separator, a comma or a
// line end (CR LF counting as one). Nothing when no item is left before the end of the text.
std::optional<ParsedNumber> readDataFileNumber(std::string_view text, std::size_t start);

// Storing a parsed double into a narrower figure: the nearest single, or the nearest 16-bit
// integer (roundToInteger); error 6 "Overflow" when the value is beyond the target's range.
float toSingle(double value);
int16_t toInteger(double value);

}  // namespace talvex
