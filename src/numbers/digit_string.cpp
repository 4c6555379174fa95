#include "numbers/digit_string.h"

#include <cmath>
#include <cstdio>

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
  // "d.ddddddddddddddde+XX", correctly rounded by the C library (glibc and musl both print the
  // exact binary value). Only digits and the 'e' are read, so the locale's point cannot matter.
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", DigitString::SIGNIFICANT_DIGITS - 1, std::fabs(value));
  const char* c = text;
  for (; *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9' && result.count < DigitString::SIGNIFICANT_DIGITS) {
      result.digits[result.count++] = *c;
    }
  }
  const bool negativePower = *++c == '-';
  int tenPower = 0;
  for (++c; *c >= '0' && *c <= '9'; ++c) tenPower = tenPower * 10 + (*c - '0');
  result.exponent = (negativePower ? -tenPower : tenPower) + 1;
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
