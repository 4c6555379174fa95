#include "numbers/digit_string.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/bit_pattern.h"

namespace talvex {
namespace {

constexpr int DIGITS = DigitString::SIGNIFICANT_DIGITS;
constexpr uint64_t LOWEST_DIGITS = 1'000'000'000'000'000;   // 10^15: sixteen digits
constexpr uint64_t BEYOND_DIGITS = 10'000'000'000'000'000;  // 10^16: seventeen

// 128-bit arithmetic, which GCC and Clang give on every target the program builds for.
__extension__ typedef unsigned __int128 Wide;

constexpr std::array<Wide, 56> POWERS_OF_FIVE = [] {  // 5^55 is the last below 2^128
  std::array<Wide, 56> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

constexpr std::array<uint64_t, 20> POWERS_OF_TEN = [] {
  std::array<uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

int bitWidth(Wide x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(x));
}

void dropTrailingZeros(DigitString& digits) {
  while (digits.count > 0 && digits.digits[digits.count - 1] == '0') --digits.count;
  if (digits.count == 0) digits.exponent = 0;
}

// A positive finite double as oddSignificand x 2^binaryPower.
struct BinaryValue {
  uint64_t oddSignificand = 0;
  int binaryPower = 0;
};

BinaryValue binaryValueOf(double magnitude) {
  const uint64_t bits = bitsOf(magnitude);
  const int field = static_cast<int>(bits >> 52);  // the sign bit is clear
  uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
  int power = -1074;
  if (field != 0) {
    significand |= uint64_t{1} << 52;
    power = field - 1075;
  }
  const int zeros = std::countr_zero(significand);
  return {significand >> zeros, power + zeros};
}

// How the part below the whole number compares with one half.
enum class Dropped { BelowHalf, Half, AboveHalf };

Dropped compareWithHalf(Wide rest, Wide unit) {
  // rest < unit; rest against unit - rest never overflows.
  const Wide other = unit - rest;
  return rest < other ? Dropped::BelowHalf : rest == other ? Dropped::Half : Dropped::AboveHalf;
}

struct Scaled {
  uint64_t whole = 0;  // floor(v x 10^scale), held at UINT64_MAX when larger
  Dropped dropped = Dropped::BelowHalf;
};

Scaled scaled(Wide whole, Dropped dropped) {
  return {static_cast<uint64_t>(std::min<Wide>(whole, UINT64_MAX)), dropped};
}

// v x 10^scale split exactly into its whole number and the rest, where 128-bit integers can hold
// the arithmetic; nothing where they cannot.
std::optional<Scaled> scaleExactly(BinaryValue v, int scale) {
  Wide numerator = v.oddSignificand;
  int shift = v.binaryPower;  // of the numerator; below 0 it divides
  if (scale >= 0) {
    if (scale >= static_cast<int>(POWERS_OF_FIVE.size()) ||
        bitWidth(numerator) + bitWidth(POWERS_OF_FIVE[scale]) > 128) {
      return std::nullopt;
    }
    numerator *= POWERS_OF_FIVE[scale];
    shift += scale;
  }
  if (shift >= 0) {
    if (bitWidth(numerator) + shift > 128) return std::nullopt;
    numerator <<= shift;
    if (scale >= 0) return scaled(numerator, Dropped::BelowHalf);
    if (-scale >= static_cast<int>(POWERS_OF_TEN.size())) return std::nullopt;
    const uint64_t divisor = POWERS_OF_TEN[-scale];
    return scaled(numerator / divisor, compareWithHalf(numerator % divisor, divisor));
  }
  // A value with a binary fraction is below 2^53 and never needs dividing by ten here.
  if (scale < 0 || -shift >= 128) return std::nullopt;
  const Wide unit = Wide{1} << -shift;
  return scaled(numerator >> -shift, compareWithHalf(numerator & (unit - 1), unit));
}

// The sixteen digits by integer arithmetic alone, exact, ties to the even neighbour, as a
// correctly rounding printf gives them; nothing for values 128 bits cannot scale (beyond about
// 10^38 or below about 10^-16 with long significands). This is the path of every figure the
// clock counts.
std::optional<DigitString> exactDigitString(double magnitude) {
  const BinaryValue v = binaryValueOf(magnitude);
  const int topBit = v.binaryPower + 63 - std::countl_zero(v.oddSignificand);
  // floor(topBit x log10 2) + 1, at most one below the decimal exponent.
  int exponent = ((topBit * 78913) >> 18) + 1;
  for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
    const std::optional<Scaled> scaled = scaleExactly(v, DIGITS - exponent);
    if (!scaled) return std::nullopt;
    if (scaled->whole >= BEYOND_DIGITS) continue;
    if (scaled->whole < LOWEST_DIGITS) return std::nullopt;  // cannot happen; never guess
    uint64_t digits = scaled->whole;
    if (scaled->dropped == Dropped::AboveHalf || (scaled->dropped == Dropped::Half && digits % 2)) {
      ++digits;
    }
    DigitString result;
    if (digits == BEYOND_DIGITS) {
      digits = LOWEST_DIGITS;
      ++exponent;
    }
    for (int i = DIGITS - 1; i >= 0; --i, digits /= 10) {
      result.digits[i] = static_cast<char>('0' + digits % 10);
    }
    result.count = DIGITS;
    result.exponent = exponent;
    dropTrailingZeros(result);
    return result;
  }
  return std::nullopt;
}

// The same digits from the C library's "%.15e", correctly rounded by glibc and musl alike (both
// print the exact binary value). Only digits and the 'e' are read, so the locale's point cannot
// matter.
DigitString printedDigitString(double magnitude) {
  DigitString result;
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", DIGITS - 1, magnitude);
  const char* c = text;
  for (; *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9' && result.count < DIGITS) result.digits[result.count++] = *c;
  }
  const bool negativePower = *++c == '-';
  int tenPower = 0;
  for (++c; *c >= '0' && *c <= '9'; ++c) tenPower = tenPower * 10 + (*c - '0');
  result.exponent = (negativePower ? -tenPower : tenPower) + 1;
  dropTrailingZeros(result);
  return result;
}

}  // namespace

DigitString digitStringOf(double value) {
  if (value == 0) return DigitString{};
  const double magnitude = std::fabs(value);
  if (const std::optional<DigitString> exact = exactDigitString(magnitude)) return *exact;
  return printedDigitString(magnitude);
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
