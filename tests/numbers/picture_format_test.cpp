#include <gtest/gtest.h>

#include <string>

#include "numbers/number_text.h"

namespace talvex {
namespace {

constexpr const char* MONEY = "$##,###.##";
constexpr const char* TOTAL = "$#,###,###,###,###.##";
constexpr const char* COUNT = "##,###";
constexpr const char* MILLIONS = "#,###,###";

struct PictureCase {
  const char* picture;
  double value;
  const char* text;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.picture << " of " << c.value;
}

class PictureOfDouble : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureOfDouble, Text) {
  EXPECT_EQ(formatPicture(GetParam().picture, GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PictureOfDouble,
    ::testing::Values(PictureCase{MONEY, 1320, "$ 1,320.00"},
                      PictureCase{MONEY, 15000, "$15,000.00"},
                      PictureCase{MONEY, 0.5, "$     0.50"}, PictureCase{COUNT, 15, "    15"},
                      PictureCase{COUNT, -5, "    -5"}, PictureCase{COUNT, 0, "     0"},
                      PictureCase{COUNT, 0.6, "     1"}, PictureCase{COUNT, 72000, "72,000"},
                      PictureCase{MILLIONS, 5280000, "5,280,000"},
                      PictureCase{TOTAL, 483000000000.0, "$  483,000,000,000.00"},
                      PictureCase{TOTAL, 4217332692117.0, "$4,217,332,692,117.00"},
                      PictureCase{TOTAL, 1e13, "$%10,000,000,000,000.00"},
                      PictureCase{MONEY, 99999.996, "$%100,000.00"},
                      PictureCase{COUNT, 5280000, "%5,280,000"},
                      PictureCase{COUNT, 483000000000.0, "% 48300D+07"}));

INSTANTIATE_TEST_SUITE_P(
    Rounding, PictureOfDouble,
    ::testing::Values(
        // keep p + D digits; at p + D = 0 only the first digit decides, below 0 nothing does
        PictureCase{MONEY, 0.004, "$     0.00"}, PictureCase{MONEY, 0.005, "$     0.01"},
        PictureCase{MONEY, 0.0096, "$     0.01"}, PictureCase{MONEY, 0.0009, "$     0.00"},
        PictureCase{COUNT, 0.4, "     0"}, PictureCase{COUNT, 2.5, "     3"},
        PictureCase{MONEY, 1234.5649, "$ 1,234.56"}, PictureCase{MONEY, 999.995, "$ 1,000.00"},
        PictureCase{TOTAL, 4300000001234.567, "$4,300,000,001,234.57"},
        PictureCase{MILLIONS, 999999.5, "1,000,000"}));

INSTANTIATE_TEST_SUITE_P(
    SignsAndOverflow, PictureOfDouble,
    ::testing::Values(PictureCase{TOTAL, -483000000000.0, "$ -483,000,000,000.00"},
                      PictureCase{MONEY, -0.25, "$    -0.25"},
                      // a negative value rounded to nothing keeps its sign
                      PictureCase{COUNT, -0.4, "    -0"},
                      // the sign is the position one too many
                      PictureCase{COUNT, -72000, "%-72,000"},
                      // four positions over: still in full; five: exponent form
                      PictureCase{COUNT, 52800000, "%52,800,000"},
                      PictureCase{COUNT, 528000000, "% 52800D+04"},
                      PictureCase{COUNT, -5280000, "%-5,280,000"},
                      PictureCase{COUNT, -528000000, "%-52800D+04"},
                      PictureCase{MONEY, 1234567.891, "$%1,234,567.89"},
                      PictureCase{MONEY, 123456789.0, "$% 12345.68D+04"},
                      // the carry of the exponent form's rounding moves the exponent
                      PictureCase{COUNT, 999999999, "% 10000D+05"}));

TEST(PictureOfSingle, DigitsOfTheWidenedSingle) {
  // 30.41666 as a single is 30.41666030883789.
  EXPECT_EQ(formatPicture(MONEY, 30.41666f), "$    30.42");
  EXPECT_EQ(formatPicture(MONEY, 1320.0f), "$ 1,320.00");
  EXPECT_EQ(formatPicture(COUNT, 0.6f), "     1");
  // 0.1f widens to 0.10000000149...: the third decimal 0 decides
  EXPECT_EQ(formatPicture(MONEY, 0.1f), "$     0.10");
  // 4.83e11f is 483000008704; the exponent form of a single is written with E
  EXPECT_EQ(formatPicture(COUNT, 4.83e11f), "% 48300E+07");
}

TEST(PictureLiterals, TextAfterTheFieldIsCopied) {
  EXPECT_EQ(formatPicture("##,### cars", 72.0), "    72 cars");
  EXPECT_EQ(formatPicture("(#,###,###)", 5280.0), "(    5,280)");
}

}  // namespace
}  // namespace talvex
