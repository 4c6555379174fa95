#include "numbers/digit_string.h"

#include <charconv>
#include <cmath>

namespace talvex {
namespace {

void dropTrailingZeros(DigitString& digits) {
  while (digits.count > 0 && digits.digits[digits.count - 1] == '0') --digits.count;
  if (digits.count == 0) digits.exponent = 0;
}

}  // namespace

DigitString digitStringOf(double value) {
  DigitString result;
  if (value == 0) return result;
  // "d.ddddddddddddddde+XX": to_chars rounds correctly and never depends on the locale.
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific,
                    DigitString::SIGNIFICANT_DIGITS - 1);
  result.digits[0] = text[0];
  for (int i = 1; i < DigitString::SIGNIFICANT_DIGITS; ++i) result.digits[i] = text[i + 1];
  result.count = DigitString::SIGNIFICANT_DIGITS;
  const char* sign = text + DigitString::SIGNIFICANT_DIGITS + 2;  // just after the 'e'
  int tenPower = 0;
  std::from_chars(sign + 1, written.ptr, tenPower);
  result.exponent = (*sign == '-' ? -tenPower : tenPower) + 1;
  dropTrailingZeros(result);
  return result;
}

void roundToDigits(DigitString& digits, int keep) {
  if (keep >= digits.count) return;
  if (keep < 0) {
    digits = DigitString{};
    return;
  }
  const bool up = digits.digits[keep] >= '5';
  digits.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits.digits[i] == '9') digits.digits[i--] = '0';
    if (i >= 0) {
      ++digits.digits[i];
    } else {
      digits.digits[0] = '1';
      digits.count = 1;
      ++digits.exponent;
    }
  }
  dropTrailingZeros(digits);
}

}  // namespace talvex
