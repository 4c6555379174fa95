#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(
    TooNarrow, PictureOfDouble,
    ::testing::Values(
        // one position: the exponent form keeps one digit, not none
        PictureCase{"#", 123456, "% 1D+05"}, PictureCase{"#", -123456, "%-1D+05"},
        PictureCase{"#", 987654, "% 1D+06"}, PictureCase{"#.", 123456, "% 1.D+05"},
        PictureCase{"#", 1e300, "% 1D+300"}, PictureCase{"#", 12345, "%12345"},
        PictureCase{"#", 7, "7"}, PictureCase{"#", 0.4, "0"}, PictureCase{"#", 10, "%10"},
        // a negative value rounded to 0 shows the 0 beyond the field
        PictureCase{"#", -0.4, "%-0"}, PictureCase{"#.", -0.4, "%-0."},
        PictureCase{"#", -0.6, "%-1"}, PictureCase{"##", -0.4, "-0"},
        // with decimals the digits come after the point
        PictureCase{"#.##", -0.25, "-.25"}, PictureCase{"#.##", 123456, "% .12D+06"},
        PictureCase{".##", 0.5, ".50"}, PictureCase{".##", 5, "%5.00"},
        PictureCase{".##", 123456, "% .12D+06"}, PictureCase{".#", -987654, "%-.1D+07"},
        // wider fields: a digit for every position but the sign's, as before
        PictureCase{"##", 123456, "%123456"}, PictureCase{"##", 1234567, "% 1D+06"},
        PictureCase{"#,#", 12345678, "% 12D+06"}));

TEST(PictureOfSingle, DigitsOfTheWidenedSingle) {
  // 30.41666 as a single is 30.41666030883789.
  EXPECT_EQ(formatPicture(MONEY, 30.41666f), "$    30.42");
  EXPECT_EQ(formatPicture(MONEY, 1320.0f), "$ 1,320.00");
  EXPECT_EQ(formatPicture(COUNT, 0.6f), "     1");
  // 0.1f widens to 0.10000000149...: the third decimal 0 decides
  EXPECT_EQ(formatPicture(MONEY, 0.1f), "$     0.10");
  // 4.83e11f is 483000008704; the exponent form of a single is written with E
  EXPECT_EQ(formatPicture(COUNT, 4.83e11f), "% 48300E+07");
  EXPECT_EQ(formatPicture("#", 123456.0f), "% 1E+05");
  EXPECT_EQ(formatPicture("#", -0.4f), "%-0");
  EXPECT_EQ(formatPicture(".##", 123456.0f), "% .12E+06");
}

// The pictures a field can be made of, down to a single position, with and without decimals.
std::vector<std::string> narrowAndWidePictures() {
  std::vector<std::string> pictures;
  for (const char* integerPart : {"", "#", "##", "###", "#####", "##,###"}) {
    for (const char* decimalPart : {"", ".", ".#", ".##", ".####"}) {
      const std::string picture = std::string(integerPart) + decimalPart;
      if (picture.find('#') != std::string::npos) pictures.push_back(picture);
    }
  }
  return pictures;
}

// The number the text shows, read back: the "%" dropped, the grouping commas skipped.
double shownValue(std::string text) {
  if (!text.empty() && text[0] == '%') text.erase(0, 1);
  std::erase(text, ',');
  return parseNumber(text).value;
}

// The place value of the last digit written: 10^-decimals, times the exponent when there is one.
double lastPlace(const std::string& text) {
  const std::size_t letter = text.find_first_of("DE");
  const std::size_t point = text.find('.');
  const int decimals =
      point == std::string::npos
          ? 0
          : static_cast<int>((letter == std::string::npos ? text.size() : letter) - point - 1);
  const int tenPower = letter == std::string::npos ? 0 : std::stoi(text.substr(letter + 1));
  return std::pow(10.0, tenPower - decimals);
}

template <class Number>
void expectDigitsThatShowTheValue(const std::string& picture, Number value) {
  const std::string text = formatPicture(picture, value);
  ASSERT_NE(text.find_first_of("0123456789"), std::string::npos) << picture << " of " << value;
  const double shown = shownValue(text);
  const double tolerance = 0.5 * lastPlace(text) + std::fabs(double{value}) * 1e-15;
  ASSERT_LE(std::fabs(shown - value), tolerance) << picture << " of " << value << ": " << text;
}

TEST(PictureOfAnyWidth, AlwaysShowsDigitsThatGiveTheValue) {
  std::mt19937_64 random(8);
  std::uniform_real_distribution<double> power(-8, 40);
  const std::vector<std::string> pictures = narrowAndWidePictures();
  for (int i = 0; i < 20'000; ++i) {
    const double magnitude = std::pow(10.0, power(random));
    const double value = random() % 2 ? -magnitude : magnitude;
    const std::string& picture = pictures[random() % pictures.size()];
    expectDigitsThatShowTheValue(picture, value);
    const auto single = static_cast<float>(value);
    if (std::isfinite(single)) expectDigitsThatShowTheValue(picture, single);
  }
  for (const std::string& picture : pictures) {
    for (double value : {0.0, 0.4, -0.4, 0.5, -0.5, 9.5, -9.5, 99999.5, 1e300, -1e-300}) {
      expectDigitsThatShowTheValue(picture, value);
    }
  }
}

TEST(PictureLiterals, TextAfterTheFieldIsCopied) {
  EXPECT_EQ(formatPicture("##,### cars", 72.0), "    72 cars");
  EXPECT_EQ(formatPicture("(#,###,###)", 5280.0), "(    5,280)");
}

}  // namespace
}  // namespace talvex
