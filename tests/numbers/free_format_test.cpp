/*
 * Checks the text formatNumber makes of 16-bit and 32-bit whole numbers, singles and doubles. The
 * argument's type selects the rules, which is why the whole numbers are spelt with their type. A
 * number that is not negative gets a blank where the minus sign would stand. Singles and doubles
 * switch from fixed to exponent form by the same kind of rule, with limits of seven and sixteen
 * digits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numbers/number_text.h"

namespace talvex {
namespace {

TEST(FormatNumber, WholeNumbers) {
  EXPECT_EQ(formatNumber(int16_t{0}), " 0");
  EXPECT_EQ(formatNumber(int16_t{15}), " 15");
  // -32768, like INT32_MIN below, has no positive counterpart in its own type, so a conversion
  // that negates first within that type would fail here.
  EXPECT_EQ(formatNumber(int16_t{-32768}), "-32768");
  EXPECT_EQ(formatNumber(int16_t{32767}), " 32767");
  EXPECT_EQ(formatNumber(int32_t{0}), " 0");
  EXPECT_EQ(formatNumber(int32_t{-72000}), "-72000");
  EXPECT_EQ(formatNumber(int32_t{INT32_MIN}), "-2147483648");
}

struct SingleCase {
  float value;
  const char* text;
};

class FormatSingle : public ::testing::TestWithParam<SingleCase> {};

TEST_P(FormatSingle, SevenDigitsAfterWideningToDouble) {
  EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

// Fixed form holds up to seven digits before the point and seven places after it. 1.5e-6 needs
// exactly seven places and stays .0000015, while 1.5e-7 would need eight and becomes 1.5E-07. A
// zero before the point is not written, and negative zero prints like plain zero.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatSingle,
    ::testing::Values(SingleCase{112492216.0f, " 1.124922E+08"},
                      SingleCase{248709872.0f, " 2.487099E+08"}, SingleCase{0.5f, " .5"},
                      SingleCase{0.0000001f, " .0000001"}, SingleCase{0.00000001f, " 1E-08"},
                      SingleCase{-2.5f, "-2.5"},
                      // 0.1f widens to 0.1000000014901161...; the 8th digit 0 decides
                      SingleCase{0.1f, " .1"}, SingleCase{0.0f, " 0"}, SingleCase{-0.0f, " 0"},
                      // seven digits exactly: still fixed
                      SingleCase{1234567.0f, " 1234567"}, SingleCase{9999999.0f, " 9999999"},
                      // widened 10000000 has p = 8 > 7
                      SingleCase{10000000.0f, " 1E+07"},
                      // 16777217 is not a single; 16777216 rounds at the 8th digit 6
                      SingleCase{16777216.0f, " 1.677722E+07"},
                      // widens to 0.009999999776...: the 8th digit 7 carries through the nines
                      SingleCase{0.01f, " .01"}, SingleCase{1e11f, " 1E+11"},
                      // widens to 1.4999999853...e-10
                      SingleCase{1.5e-10f, " 1.5E-10"},
                      // n - p = 8 > 7: exponent form; one place nearer, fixed
                      SingleCase{1.5e-7f, " 1.5E-07"}, SingleCase{1.5e-6f, " .0000015"},
                      SingleCase{30.41666f, " 30.41666"}, SingleCase{-1e30f, "-1E+30"}));

struct DoubleCase {
  double value;
  const char* text;
};

class FormatDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(FormatDouble, SixteenDigits) {
  EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

// The limit is sixteen here and the exponent letter is D. The double nearest to 2/3 is
// 0.66666666666666663 to seventeen digits, so sixteen digits end in 6 and not in 7.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatDouble,
    ::testing::Values(DoubleCase{483000000000.0, " 483000000000"},
                      DoubleCase{4217332692117.0, " 4217332692117"}, DoubleCase{0.1, " .1"},
                      DoubleCase{0.0, " 0"}, DoubleCase{-2.5, "-2.5"},
                      DoubleCase{123.456, " 123.456"},
                      DoubleCase{1234567890123456.0, " 1234567890123456"},
                      // 17 digits: p = 17 > 16
                      DoubleCase{12345678901234567.0, " 1.234567890123457D+16"},
                      DoubleCase{1e16, " 1D+16"}, DoubleCase{0.0001, " .0001"},
                      // n - p = 17 > 16: exponent form; one place nearer, fixed
                      DoubleCase{1.5e-16, " 1.5D-16"}, DoubleCase{1.5e-15, " .0000000000000015"},
                      DoubleCase{1e-300, " 1D-300"}, DoubleCase{-1.5e100, "-1.5D+100"},
                      DoubleCase{2.0 / 3.0, " .6666666666666666"}));

}  // namespace
}  // namespace talvex
