// The decimal digits of a floating value that both formatting operations start from.
#pragma once

#include <array>

namespace talvex {

// |v| = 0.d1 d2 ... dn x 10^exponent, with no trailing zeros among the n digits. Zero has no
// digits and exponent 0.
struct DigitString {
  static constexpr int SIGNIFICANT_DIGITS = 16;
  std::array<char, SIGNIFICANT_DIGITS> digits{};  // '0'-'9'
  int count = 0;
  int exponent = 0;

  bool isZero() const { return count == 0; }
  // The digit at 0-based position i, with the zeros beyond the last digit.
  char digit(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// The first 16 significant digits of |value|, correctly rounded; value must be finite. A single
// is widened to double before it comes here.
DigitString digitStringOf(double value);

// Keeps `keep` digits, deciding by the first dropped digit alone (5-9 up, 0-4 down); a carry out
// of the top gives the digit 1 with the exponent one larger. keep 0 leaves 0 or one unit of the
// place above the first digit; keep below 0 leaves 0.
void roundToDigits(DigitString& digits, int keep);

}  // namespace talvex
