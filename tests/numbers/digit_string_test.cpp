/*
 * Checks how a double becomes at most sixteen significant decimal digits and a power of ten. A
 * table covers the awkward values by hand; where the library has floating-point to_chars, its
 * output serves as a second opinion on large random samples. Those tests all go through
 * expectOracleDigits, which compares both the digits and the exponent. The generators have fixed
 * seeds, so a failing value turns up again on the next run.
 */
#include "numbers/digit_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "platform/bit_pattern.h"

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace talvex {
namespace {

std::string digitsOf(const DigitString& d) {
  return std::string(d.digits.data(), d.count);
}

// The point stands before the first digit: 30.41666030883789 is 0.3041666030883789 x 10^2, hence
// exponent 2. Trailing zeros are left out, so 1 is "1" with exponent 1.
struct DigitCase {
  double value;
  const char* digits;
  int exponent;
};

void PrintTo(const DigitCase& c, std::ostream* out) {
  *out << c.digits << " e" << c.exponent;
}

class DigitStringOf : public ::testing::TestWithParam<DigitCase> {};

// The negated value must give the same digits and exponent: the sign is no part of what is
// compared here.
TEST_P(DigitStringOf, SixteenDigitsCorrectlyRounded) {
  const DigitString d = digitStringOf(GetParam().value);
  EXPECT_EQ(digitsOf(d), GetParam().digits);
  EXPECT_EQ(d.exponent, GetParam().exponent);
  const DigitString negated = digitStringOf(-GetParam().value);
  EXPECT_EQ(digitsOf(negated), GetParam().digits);
  EXPECT_EQ(negated.exponent, GetParam().exponent);
}

INSTANTIATE_TEST_SUITE_P(
    Awkward, DigitStringOf,
    ::testing::Values(DigitCase{0.1, "1", 0}, DigitCase{0.5, "5", 0}, DigitCase{1, "1", 1},
                      DigitCase{30.41666030883789, "3041666030883789", 2},
                      DigitCase{4217332692117.0, "4217332692117", 13},
                      DigitCase{1684.740866445456, "1684740866445456", 4},
                      // 0.1 + 0.2 is 0.3000000000000000444: the 17th digit is dropped
                      DigitCase{0.1 + 0.2, "3", 0},
                      // exactly halfway at the 16th digit: the even neighbour
                      DigitCase{1125899906842624.5, "1125899906842624", 16},
                      DigitCase{1125899906842625.5, "1125899906842626", 16},
                      // 2^53 + 2 needs 16 digits; 2^54 needs 17 and rounds up
                      DigitCase{9007199254740994.0, "9007199254740994", 16},
                      DigitCase{18014398509481984.0, "1801439850948198", 17},
                      // rounding up carries into a new leading digit
                      DigitCase{99999999999999999.0, "1", 18},
                      DigitCase{0.99999999999999999, "1", 1},
                      DigitCase{std::numeric_limits<double>::max(), "1797693134862316", 309},
                      DigitCase{std::numeric_limits<double>::min(), "2225073858507201", -307},
                      DigitCase{std::numeric_limits<double>::denorm_min(), "4940656458412465",
                                -323},
                      DigitCase{1e-310, "9999999999999969", -310}, DigitCase{1e300, "1", 301},
                      DigitCase{static_cast<double>(0.1f), "1000000014901161", 0},
                      DigitCase{static_cast<double>(112492216.0f), "112492216", 9}));

TEST(DigitStringOfZero, HasNoDigits) {
  EXPECT_TRUE(digitStringOf(0.0).isZero());
  EXPECT_TRUE(digitStringOf(-0.0).isZero());
  EXPECT_EQ(digitStringOf(0.0).exponent, 0);
}

#if defined(__cpp_lib_to_chars)
// The library's own correctly rounded digits, read back into a digit string.
DigitString oracleDigits(double value) {
  char text[64];
  // Scientific form with precision 15 gives one digit before the point and fifteen after it,
  // sixteen in all. The sign is taken off first, since the loop below would copy it as a digit.
  const auto written =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 15);
  DigitString d;
  for (const char* c = text; *c != 'e'; ++c) {
    if (*c != '.') d.digits[d.count++] = *c;
  }
  const char* e = std::find(text, written.ptr, 'e');
  int tenPower = 0;
  // from_chars accepts a minus sign but not a plus, so a plus is stepped over and a minus is left
  // for it to read.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, tenPower);
  // Scientific form has one digit before the point and a digit string none, so the exponent is one
  // higher: 3.04e+01 is 0.304 x 10^2.
  d.exponent = tenPower + 1;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

void expectOracleDigits(double value) {
  const DigitString ours = digitStringOf(value);
  const DigitString oracle = oracleDigits(value);
  ASSERT_EQ(digitsOf(ours), digitsOf(oracle)) << std::hexfloat << value;
  ASSERT_EQ(ours.exponent, oracle.exponent) << std::hexfloat << value;
}

TEST(DigitStringOracle, RandomBitPatternsOfDoubles) {
  std::mt19937_64 random(1);
  for (int i = 0; i < 300'000; ++i) {
    const double value = doubleFromBits(random());
    // Infinities and NaNs have no digits to compare. Zero is left out because the oracle would
    // give it exponent 1, where digitStringOf gives 0.
    if (std::isfinite(value) && value != 0) expectOracleDigits(value);
  }
}

TEST(DigitStringOracle, RandomBitPatternsOfSingles) {
  std::mt19937 random(2);
  for (int i = 0; i < 300'000; ++i) {
    const float value = singleFromBits(random());
    if (std::isfinite(value) && value != 0) expectOracleDigits(value);
  }
}

TEST(DigitStringOracle, FiguresOfTheRangeTheClockCounts) {
  // Totals, deficits, increments and burdens: anything from a cent to beyond 2^64.
  std::mt19937_64 random(3);
  // Drawing the power of two evenly, and not the value, gives small and large magnitudes equal
  // weight.
  std::uniform_real_distribution<double> power(-10, 70);
  for (int i = 0; i < 300'000; ++i) {
    const double value = std::exp2(power(random));
    expectOracleDigits(value);
    expectOracleDigits(static_cast<float>(value));
    // Smaller values would round to zero cents, which the oracle cannot represent as digitStringOf
    // does.
    if (value >= 0.005) expectOracleDigits(std::round(value * 100) / 100);
  }
}

TEST(DigitStringOracle, ExactlyHalfwayAtTheSixteenthDigit) {
  // q / 2^(k+1) with q = N / 5^k odd puts the value's 17th significant digit at exactly 5.
  std::mt19937_64 random(4);
  for (int k = 0; k <= 22; ++k) {
    uint64_t fivePower = 1;
    for (int i = 0; i < k; ++i) fivePower *= 5;
    // These bounds keep N between 2 x 10^15 and 2 x 10^16, so that N / 2 has sixteen digits before
    // its .5. The limit of 2^53 - 1 keeps q exact as a double. For k = 0, q = 2251799813685249
    // gives 1125899906842624.5.
    const uint64_t lowest = 2'000'000'000'000'000 / fivePower + 1;
    const uint64_t highest =
        std::min<uint64_t>(20'000'000'000'000'000 / fivePower, (uint64_t{1} << 53) - 1);
    if (lowest > highest) continue;
    std::uniform_int_distribution<uint64_t> odd(lowest / 2, highest / 2 - 1);
    for (int i = 0; i < 2'000; ++i) {
      const uint64_t q = 2 * odd(random) + 1;
      // ldexp only changes the binary exponent, so the tie stays exact.
      expectOracleDigits(std::ldexp(static_cast<double>(q), -(k + 1)));
    }
  }
}
#endif

}  // namespace
}  // namespace talvex
