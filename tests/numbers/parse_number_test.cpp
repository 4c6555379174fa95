/*
 * Checks how texts are read as numbers: typed entries, items of a data file, and the narrowing of
 * the result to a single or a 16-bit integer. Tables pair a text with its expected value and the
 * position where reading stopped; that position is also what the data-file tests pass on as the
 * start of the next item. Very long texts and exact halfway points between neighbouring doubles
 * then check that the result is the nearest double, however many digits the text has.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/exact_decimal.h"
#include "numbers/number_text.h"
#include "numbers/run_error.h"
#include "platform/bit_pattern.h"

namespace talvex {
namespace {

// One text with its expected reading. The end is an index into the text, just past the last
// character that belongs to the number: "  12abc" gives 4, two blanks and two digits. The view
// does not own its text, so a case needs a string literal or other storage that outlives the
// tests.
struct ParseCase {
  std::string_view text;
  double value;
  std::size_t end;
};

// The text as a C string literal would spell it: a test's name holds no tab or line break, which
// would split the line the test runner prints for it.
void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << '"';
  // GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the
  // namespace of ParseCase.
  for (const char ch : c.text) {
    switch (ch) {
      case '\t':
        *out << "\\t";
        break;
      case '\n':
        *out << "\\n";
        break;
      case '\r':
        *out << "\\r";
        break;
      // Other characters go out as they are, so a case with a further control character needs its
      // own branch above.
      default:
        *out << ch;
    }
  }
  *out << '"';
}

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ValueAndWhereTheNumberEnded) {
  const ParsedNumber parsed = parseNumber(GetParam().text);
  // This comparison takes -0 and 0 as equal; the sign of a zero is checked in
  // ReadsWhatTheTextSays.
  EXPECT_EQ(parsed.value, GetParam().value);
  EXPECT_EQ(parsed.end, GetParam().end);
}

// Blanks and line breaks between the characters of a number are skipped but counted in the end: "-
// 1 2 . 5 e 1" is -12.5 x 10 = -125 and ends at 13. A type mark counts only when it touches the
// number, so "5#" would end at 2 while "5 #" ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseNumber,
    ::testing::Values(ParseCase{"  12abc", 12, 4}, ParseCase{"", 0, 0}, ParseCase{"1,5", 1, 1},
                      ParseCase{"08", 8, 2}, ParseCase{"93", 93, 2}, ParseCase{"1 000", 1000, 5},
                      ParseCase{"\t\n-2.5", -2.5, 6}, ParseCase{"+7", 7, 2},
                      ParseCase{".5", 0.5, 2}, ParseCase{"5.", 5, 2},
                      ParseCase{"1.124922E+08", 112492200, 12}, ParseCase{"1.5D+16", 1.5e16, 7},
                      ParseCase{"2e3", 2000, 3}, ParseCase{"2d-2", 0.02, 4},
                      ParseCase{"- 1 2 . 5 e 1", -125, 13}, ParseCase{"1\r\n2", 12, 4},
                      // blanks after the number are not part of it
                      ParseCase{"12 abc", 12, 2}, ParseCase{"12  ", 12, 2},
                      // type marks directly after the number
                      ParseCase{"12#x", 12, 3}, ParseCase{"3!", 3, 2}, ParseCase{"4%", 4, 2},
                      ParseCase{"5&", 5, 2}, ParseCase{"5 #", 5, 1},
                      // no digits: 0
                      ParseCase{"abc", 0, 0}, ParseCase{"-", 0, 1}, ParseCase{"E5", 0, 0},
                      // exact for whole numbers of 15 digits, nearest double beyond
                      ParseCase{"483000000000", 483000000000.0, 12},
                      ParseCase{"4217332692117", 4217332692117.0, 13},
                      ParseCase{"999999999999999", 999999999999999.0, 15}, ParseCase{"0.1", 0.1, 3},
                      ParseCase{"12345678901234567890", 12345678901234567890.0, 20},
                      ParseCase{"1e-400", 0, 6}));

// Without a letter after the & the digits are octal: "&17" is 8 + 7 = 15, and "&18" stops before
// the 8. A pattern that fits 16 bits is read as a signed 16-bit value, a wider one as a signed
// 32-bit value, so &HFFFF is -1 but &H10000 is 65536, and &HFFFFFFFF is -1 again. The value
// decides the width, not the number of digits.
INSTANTIATE_TEST_SUITE_P(
    Radix, ParseNumber,
    ::testing::Values(ParseCase{"&H1F", 31, 4}, ParseCase{"&h1f", 31, 4}, ParseCase{"&O17", 15, 4},
                      ParseCase{"&17", 15, 3}, ParseCase{"&HFFFF", -1, 6},
                      ParseCase{"&H7FFF", 32767, 6}, ParseCase{"&H10000", 65536, 7},
                      ParseCase{"&HFFFFFFFF", -1, 10}, ParseCase{"&H1F&", 31, 5},
                      ParseCase{"&18", 1, 2}, ParseCase{"&", 0, 1},
                      // 32 bits, the widest pattern a long holds, however many leading zeros
                      ParseCase{"&H80000000", -2147483648.0, 10},
                      ParseCase{"&H0000000000FFFFFFFF", -1, 20}, ParseCase{"&O37777777777", -1, 13},
                      ParseCase{"&20000000000", -2147483648.0, 12},
                      ParseCase{"&O000000000000000177777", -1, 23}));

TEST(ParseNumberRadix, BeyondThirtyTwoBitsIsAnOverflow) {
  // &H100000000 and &O40000000000 (4 x 8^10) are both 2^32, the first value too wide. The 10,000
  // digits check that the overflow is still noticed when the value is far beyond any integer type,
  // and the last text that leading zeros do not hide it.
  for (const std::string& text :
       {std::string("&H100000000"), std::string("&h1FFFFFFFF&"), std::string("&O40000000000"),
        std::string("&40000000000"), std::string("&H") + std::string(10'000, 'F'),
        std::string("  &H0000000100000000")}) {
    try {
      parseNumber(text);
      // Reached only when nothing was thrown; the failure is recorded and the loop goes on to the
      // next text.
      ADD_FAILURE() << text;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), ErrorCode::Overflow) << text;
    }
  }
}

TEST(ParseNumberStart, ReadsFromTheGivenPosition) {
  const std::string_view text = "1,25,3";
  const ParsedNumber second = parseNumber(text, 2);
  EXPECT_EQ(second.value, 25);
  // The end counts from the beginning of the whole text, not from the start position: "25" fills 2
  // and 3.
  EXPECT_EQ(second.end, 4u);
}

TEST(ParseNumberRange, BeyondTheDoublesRangeIsAnInfinityOfItsSign) {
  EXPECT_EQ(parseNumber("1e400").value, INFINITY);
  EXPECT_EQ(parseNumber("-1e400").value, -INFINITY);
  // The size of the value decides, not the exponent alone: this is 1e395, and the next text is
  // 1e-395, far below the smallest denormal.
  EXPECT_EQ(parseNumber("0.00001e400").value, INFINITY);
  EXPECT_EQ(parseNumber("100000e-400").value, 0);
}

std::string zeros(std::size_t count) {
  return std::string(count, '0');
}

// Owns its text, unlike ParseCase, because the long texts are put together at run time. The reason
// is printed on a failure and may be empty.
struct LongTextCase {
  std::string text;
  double value;
  const char* why;
};

TEST(ParseNumberAtAnyLength, ReadsWhatTheTextSays) {
  const double infinity = std::numeric_limits<double>::infinity();
  // Many of these pair a long run of digits with an opposite exponent, so neither may be cut off
  // or judged by itself. The first is 10^100300 x 10^-100005 = 10^295; in the fourth, 25 x
  // 10^-100002 x 10^100003 = 250.
  const std::vector<LongTextCase> cases = {
      {"1" + zeros(100'300) + "e-100005", 1e295, "a long whole part and a long exponent"},
      {"1" + zeros(100'300) + "e-100299", 10, ""},
      {"-1" + zeros(100'300) + "e-100005", -1e295, ""},
      {"0." + zeros(100'000) + "25e100003", 250, "a long run of zeros after the point"},
      {"." + zeros(100'000) + "1e-5", 0, "below the smallest double"},
      {"1" + zeros(50'000), infinity, "beyond the largest double, no exponent"},
      {"-1" + zeros(50'000) + ".5", -infinity, ""},
      {zeros(100'000) + "7.5", 7.5, "leading zeros"},
      {"1." + std::string(5'000, '1'), 10.0 / 9, "a long mantissa"},
      {"0." + std::string(5'000, '3') + "e1", 10.0 / 3, ""},
      {"1" + zeros(5'000) + "1e-5000", 10, "a last digit far beyond the double's precision"},
      {"1e" + zeros(100'000) + "5", 1e5, "leading zeros in the exponent"},
      {"1e-" + zeros(100'000) + "5", 1e-5, ""},
      {"1e+" + std::string(40, '9'), infinity, "an exponent beyond any integer type"},
      {"-1e+" + std::string(40, '9'), -infinity, ""},
      {"1e-" + std::string(40, '9'), 0, ""},
      {"0e" + std::string(40, '9'), 0, "zero whatever its exponent"},
      {"-0.000e-5", 0, "never a negative zero"},
      {"1" + zeros(400) + "e-" + std::string(40, '9'), 0, ""},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(), "denormals"},
      {"0." + zeros(323) + "494065645841246544", std::numeric_limits<double>::denorm_min(), ""},
      {"2.2250738585072009e-308", 2.2250738585072009e-308, ""},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min(), ""},
      {"1.7976931348623157e308", std::numeric_limits<double>::max(), ""},
  };
  for (const LongTextCase& c : cases) {
    const ParsedNumber parsed = parseNumber(c.text);
    // Messages show the first 40 characters, as some texts are over 100,000 long.
    EXPECT_EQ(parsed.value, c.value) << c.why << ": " << c.text.substr(0, 40);
    // The comparison above cannot tell -0 from 0, so the sign bit is looked at separately.
    EXPECT_FALSE(std::signbit(parsed.value) && parsed.value == 0) << c.text.substr(0, 40);
    EXPECT_EQ(parsed.end, c.text.size()) << c.why << ": " << c.text.substr(0, 40);
  }
}

TEST(ParseNumberAtAnyLength, TheTextOfHugeFiguresEndsWhereTheDigitsEnd) {
  const std::string text = "9" + zeros(2'000'000) + "  ,7";
  const ParsedNumber parsed = parseNumber(text);
  EXPECT_EQ(parsed.value, std::numeric_limits<double>::infinity());
  // One 9 and two million zeros; the blanks before the comma are not counted.
  EXPECT_EQ(parsed.end, 2'000'001u);
  const auto item = readDataFileNumber(text, 0);
  ASSERT_TRUE(item);
  // The data-file reader's end, by contrast, lies past the blanks and the comma, so the next read
  // starts at the 7.
  EXPECT_EQ(readDataFileNumber(text, item->end)->value, 7);
}

// The neighbours of a positive finite double below the largest: the value and the next one up.
struct Neighbours {
  double lower;
  double upper;
};

// The exact decimal point halfway between two neighbouring doubles.
ExactDecimal halfwayAbove(double lower) {
  const uint64_t bits = bitsOf(lower);
  // The sign bit of a positive double is 0, so the shift leaves just the exponent field.
  const int field = static_cast<int>(bits >> 52);
  uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
  // A denormal has exponent field 0 and no implied leading bit; its significand counts units of
  // 2^-1074.
  int power = -1074;
  if (field != 0) {
    // A normal double has an implied leading bit above the 52 stored ones. For 1.0 the field is
    // 1023, which gives 2^52 x 2^-52.
    significand |= uint64_t{1} << 52;
    power = field - 1075;
  }
  // Half a unit above the significand s is (s + 1/2) x 2^power, kept whole as (2s + 1) x 2^(power
  // - 1). For 1.0 this is 1 + 2^-53.
  return exactDecimal(2 * significand + 1, power - 1);
}

// Needs a positive finite value below the largest double, so that the upper neighbour is finite
// too.
void expectHalfwayReadings(double lower) {
  const double upper = std::nextafter(lower, std::numeric_limits<double>::infinity());
  const ExactDecimal half = halfwayAbove(lower);
  // Neighbouring positive doubles have consecutive bit patterns, so exactly one of the two is
  // even.
  const double even = bitsOf(lower) % 2 == 0 ? lower : upper;
  // exactly halfway: the even neighbour, also with trailing zeros far beyond any cut
  EXPECT_EQ(parseNumber(textOf(half)).value, even) << textOf(half);
  ExactDecimal padded = half;
  // The digits stand after "0.", so zeros added at the end leave the value unchanged.
  padded.digits += zeros(3'000);
  EXPECT_EQ(parseNumber(textOf(padded)).value, even) << textOf(half);
  // a nonzero digit however far beyond: the upper neighbour
  ExactDecimal above = padded;
  // A reading that drops far digits without noting that one was nonzero would take this for a tie.
  above.digits += '1';
  EXPECT_EQ(parseNumber(textOf(above)).value, upper) << textOf(half);
  // one unit of the last digit less, followed by nines: the lower neighbour
  ExactDecimal below = half;
  // The last digit is never 0, as ExactDecimal has no trailing zeros, so this needs no borrow: 25
  // becomes 24999...
  --below.digits.back();
  below.digits += std::string(3'000, '9');
  EXPECT_EQ(parseNumber(textOf(below)).value, lower) << textOf(half);
  EXPECT_EQ(parseNumber("-" + textOf(above)).value, -upper) << textOf(half);
  // the same digits as a whole number and a power of ten
  const std::string whole =
      half.digits + "e" + std::to_string(half.pointPower - static_cast<int>(half.digits.size()));
  // With the point moved behind the last digit the exponent drops by the number of digits: 0.25e1
  // becomes 25e-1.
  EXPECT_EQ(parseNumber(whole).value, even) << whole;
}

TEST(ParseNumberHalfway, ExactlyHalfwayGoesToTheEvenNeighbour) {
  // The values sit where the spacing of doubles or their format changes. Above 2^53 =
  // 9007199254740992 the spacing is 2, so the halfway point is the whole number ending in 993. The
  // pair below the smallest normal double crosses from denormal to normal, and the value just
  // under the largest double has that one as its upper neighbour.
  for (double lower :
       {1.0, 0.1, 4217332692117.0, 1684.740866445456, 9007199254740992.0, 1e300,
        std::nextafter(std::numeric_limits<double>::max(), 0.0), std::numeric_limits<double>::min(),
        std::nextafter(std::numeric_limits<double>::min(), 0.0),
        std::numeric_limits<double>::denorm_min(), 2 * std::numeric_limits<double>::denorm_min()}) {
    expectHalfwayReadings(lower);
  }
}

TEST(ParseNumberHalfway, BelowTheSmallestDenormalHalfReadsAsZero) {
  // 2^-1075 is exactly halfway between 0 and the smallest denormal: 0 is the even one.
  const ExactDecimal half = exactDecimal(1, -1075);
  // 2^-1075 equals 5^1075 / 10^1075, and 5^1075 has 752 digits.
  EXPECT_EQ(half.digits.size(), 752u);
  EXPECT_EQ(parseNumber(textOf(half)).value, 0);
  ExactDecimal above = half;
  above.digits += zeros(2'000) + "1";
  EXPECT_EQ(parseNumber(textOf(above)).value, std::numeric_limits<double>::denorm_min());
}

TEST(ParseNumberHalfway, RandomNeighbours) {
  std::mt19937_64 random(7);
  // Bit patterns of positive doubles rise with their values, from 1 for the smallest denormal.
  // Stopping one below the largest keeps the upper neighbour finite. Drawing patterns instead of
  // values spreads the cases over all magnitudes.
  const uint64_t largestBelowMax = bitsOf(std::numeric_limits<double>::max()) - 1;
  std::uniform_int_distribution<uint64_t> pattern(1, largestBelowMax);
  for (int i = 0; i < 1'500; ++i) expectHalfwayReadings(doubleFromBits(pattern(random)));
}

TEST(ParseEntryNumber, OnlyBlanksMayFollow) {
  EXPECT_EQ(parseEntryNumber("12"), 12);
  EXPECT_EQ(parseEntryNumber("  483000000000  "), 483000000000.0);
  EXPECT_EQ(parseEntryNumber("1 000"), 1000);
  // An empty or blank entry counts as 0, while "abc" below is refused, although parseNumber gives
  // the value 0 for both.
  EXPECT_EQ(parseEntryNumber(""), 0);
  EXPECT_EQ(parseEntryNumber("   "), 0);
  EXPECT_EQ(parseEntryNumber("7#"), 7);
  EXPECT_EQ(parseEntryNumber("1,5"), std::nullopt);
  EXPECT_EQ(parseEntryNumber("12abc"), std::nullopt);
  EXPECT_EQ(parseEntryNumber("12 x"), std::nullopt);
  EXPECT_EQ(parseEntryNumber("abc"), std::nullopt);
}

TEST(ReadDataFileNumber, TheRecordTheProgramWrites) {
  const std::string_view record = "483000000000,4217332692117,1.124922E+08\r\n";
  const auto deficit = readDataFileNumber(record, 0);
  ASSERT_TRUE(deficit);
  EXPECT_EQ(deficit->value, 483000000000.0);
  const auto base = readDataFileNumber(record, deficit->end);
  ASSERT_TRUE(base);
  EXPECT_EQ(base->value, 4217332692117.0);
  const auto taxpayers = readDataFileNumber(record, base->end);
  ASSERT_TRUE(taxpayers);
  // The text has seven significant digits, so it is compared as a single.
  EXPECT_EQ(toSingle(taxpayers->value), 1.124922e8f);
  // The last item's end takes in the line end too, which is why the next read finds nothing.
  EXPECT_EQ(taxpayers->end, record.size());
  EXPECT_FALSE(readDataFileNumber(record, taxpayers->end));
}

// Reads items until none is left, each from the end of the one before; the loop finishes only
// because each item moves the position on.
std::vector<double> readAll(std::string_view text) {
  std::vector<double> values;
  std::size_t pos = 0;
  while (const auto item = readDataFileNumber(text, pos)) {
    values.push_back(item->value);
    pos = item->end;
  }
  return values;
}

TEST(ReadDataFileNumber, SeparatorsAndLineEnds) {
  const std::vector<double> expected{1, 2, 3};
  EXPECT_EQ(readAll("1,2,3\r\n"), expected);
  // Here line ends and blanks separate items, whereas parseNumber skips them inside a number and
  // reads "1\r\n2" as 12.
  EXPECT_EQ(readAll("1\r\n2\r\n3\r\n"), expected);
  EXPECT_EQ(readAll("1 2 3"), expected);
  EXPECT_EQ(readAll("  1 ,  2\n\n 3"), expected);
  // Nothing between two commas is an item of value 0, but blanks and line ends alone, as in the
  // last check, are no item.
  EXPECT_EQ(readAll("1,,3"), (std::vector<double>{1, 0, 3}));
  // text after the number inside the item is ignored
  EXPECT_EQ(readAll("1x,2.5kg,3"), (std::vector<double>{1, 2.5, 3}));
  EXPECT_EQ(readAll("483000000000"), std::vector<double>{483000000000.0});
  EXPECT_EQ(readAll(" \n "), std::vector<double>{});
}

TEST(ToSingle, NearestSingleOrOverflow) {
  // Singles of this size are 8 apart: 112492218 lies between 112492216 and 112492224, nearer the
  // first.
  EXPECT_EQ(toSingle(112492218.0), 112492216.0f);
  EXPECT_EQ(toSingle(parseNumber("1.124922E+08").value), 112492200.0f);
  EXPECT_EQ(toSingle(-0.1), -0.1f);
  EXPECT_EQ(toSingle(3.4028234e38), 3.4028234e38f);
  // An infinity is refused as well, so a text beyond the range of a double ends in an overflow
  // here.
  for (double tooWide : {1e39, -1e39, static_cast<double>(INFINITY)}) {
    try {
      toSingle(tooWide);
      ADD_FAILURE() << tooWide;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), ErrorCode::Overflow);
    }
  }
}

TEST(ToInteger, RoundsHalvesToEvenWithOverflowOutside16Bits) {
  // 2.5 lies halfway between 2 and 3 and goes to the even 2.
  EXPECT_EQ(toInteger(parseNumber("2.5").value), 2);
  EXPECT_EQ(toInteger(parseNumber("-32768").value), -32768);
  EXPECT_THROW(toInteger(parseNumber("32768").value), RunError);
}

}  // namespace
}  // namespace talvex
