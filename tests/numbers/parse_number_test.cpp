#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "numbers/number_text.h"
#include "numbers/run_error.h"

namespace talvex {
namespace {

struct ParseCase {
  std::string_view text;
  double value;
  std::size_t end;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ValueAndWhereTheNumberEnded) {
  const ParsedNumber parsed = parseNumber(GetParam().text);
  EXPECT_EQ(parsed.value, GetParam().value);
  EXPECT_EQ(parsed.end, GetParam().end);
}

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

INSTANTIATE_TEST_SUITE_P(
    Radix, ParseNumber,
    ::testing::Values(ParseCase{"&H1F", 31, 4}, ParseCase{"&h1f", 31, 4}, ParseCase{"&O17", 15, 4},
                      ParseCase{"&17", 15, 3}, ParseCase{"&HFFFF", -1, 6},
                      ParseCase{"&H7FFF", 32767, 6}, ParseCase{"&H10000", 65536, 7},
                      ParseCase{"&HFFFFFFFF", -1, 10}, ParseCase{"&H1F&", 31, 5},
                      ParseCase{"&18", 1, 2}, ParseCase{"&", 0, 1}));

TEST(ParseNumberStart, ReadsFromTheGivenPosition) {
  const std::string_view text = "1,25,3";
  const ParsedNumber second = parseNumber(text, 2);
  EXPECT_EQ(second.value, 25);
  EXPECT_EQ(second.end, 4u);
}

TEST(ParseNumberRange, BeyondTheDoublesRangeIsAnInfinityOfItsSign) {
  EXPECT_EQ(parseNumber("1e400").value, INFINITY);
  EXPECT_EQ(parseNumber("-1e400").value, -INFINITY);
  EXPECT_EQ(parseNumber("0.00001e400").value, INFINITY);
  EXPECT_EQ(parseNumber("100000e-400").value, 0);
}

TEST(ParseEntryNumber, OnlyBlanksMayFollow) {
  EXPECT_EQ(parseEntryNumber("12"), 12);
  EXPECT_EQ(parseEntryNumber("  483000000000  "), 483000000000.0);
  EXPECT_EQ(parseEntryNumber("1 000"), 1000);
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
  EXPECT_EQ(toSingle(taxpayers->value), 1.124922e8f);
  EXPECT_EQ(taxpayers->end, record.size());
  EXPECT_FALSE(readDataFileNumber(record, taxpayers->end));
}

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
  EXPECT_EQ(readAll("1\r\n2\r\n3\r\n"), expected);
  EXPECT_EQ(readAll("1 2 3"), expected);
  EXPECT_EQ(readAll("  1 ,  2\n\n 3"), expected);
  EXPECT_EQ(readAll("1,,3"), (std::vector<double>{1, 0, 3}));
  // text after the number inside the item is ignored
  EXPECT_EQ(readAll("1x,2.5kg,3"), (std::vector<double>{1, 2.5, 3}));
  EXPECT_EQ(readAll("483000000000"), std::vector<double>{483000000000.0});
  EXPECT_EQ(readAll(" \n "), std::vector<double>{});
}

TEST(ToSingle, NearestSingleOrOverflow) {
  EXPECT_EQ(toSingle(112492218.0), 112492216.0f);
  EXPECT_EQ(toSingle(parseNumber("1.124922E+08").value), 112492200.0f);
  EXPECT_EQ(toSingle(-0.1), -0.1f);
  EXPECT_EQ(toSingle(3.4028234e38), 3.4028234e38f);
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
  EXPECT_EQ(toInteger(parseNumber("2.5").value), 2);
  EXPECT_EQ(toInteger(parseNumber("-32768").value), -32768);
  EXPECT_THROW(toInteger(parseNumber("32768").value), RunError);
}

}  // namespace
}  // namespace talvex
