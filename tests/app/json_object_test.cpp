/*
 * Checks the JSON text of single numbers and strings, and how JsonObject joins named fields.
 * Numbers are first parsed back and compared bit for bit, then checked for their exact digits;
 * strings and the object are compared as text.
 */
#include "app/sim/json_object.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "support/clock_oracle.h"

namespace talvex {
namespace {

TEST(JsonNumbers, DoublesComeBackBitForBit) {
  const std::vector<double> values = {
      0.0,
      -0.0,
      0.1,
      1.0 / 3.0,
      4217332692117.0,
      testing::DEFAULT_INCREMENT,
      std::nextafter(1.0, 2.0),
      9007199254740993.0,  // rounds to 2^53 on the way in; 2^53 must come back
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(),
      -1e-300,
  };
  for (double value : values) {
    const std::string text = jsonDouble(value);
    // Bits are compared rather than values because -0.0 == 0.0 holds, and a lost sign would go
    // unnoticed.
    EXPECT_EQ(std::bit_cast<uint64_t>(std::strtod(text.c_str(), nullptr)),
              std::bit_cast<uint64_t>(value))
        << text;
  }
}

TEST(JsonNumbers, SinglesComeBackBitForBitThroughStrtof) {
  // The list includes 16777217, which is 2^24 + 1 and fits no single: the literal is already 2^24
  // here, and that must come back.
  const std::vector<float> values = {
      0.0f,
      -0.0f,
      0.1f,
      1.0f / 3.0f,
      112492216.0f,
      248709872.0f,
      43200.0078125f,
      std::nextafter(1.0f, 2.0f),
      16777217.0f,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(),
  };
  for (float value : values) {
    const std::string text = jsonSingle(value);
    EXPECT_EQ(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)),
              std::bit_cast<uint32_t>(value))
        << text;
  }
}

// Seventeen digits tell any two doubles apart, nine any two singles. Trailing zeros are dropped,
// so a whole number shows no decimal point.
TEST(JsonNumbers, DoublesHaveSeventeenSignificantDigitsAndSinglesNine) {
  // 0.1 is 0.1000000000000000055511... as a double and 0.100000001490116... as a single.
  EXPECT_EQ(jsonDouble(0.1), "0.10000000000000001");
  EXPECT_EQ(jsonSingle(0.1f), "0.100000001");
  EXPECT_EQ(jsonDouble(4217332692117.0), "4217332692117");
  EXPECT_EQ(jsonSingle(112492216.0f), "112492216");
  EXPECT_EQ(jsonDouble(-0.0), "-0");
}

// JSON has no number for infinity or NaN, so a reader of these fields must be ready for a string.
TEST(JsonNumbers, NonFiniteValuesBecomeStrings) {
  EXPECT_EQ(jsonDouble(std::numeric_limits<double>::infinity()), "\"inf\"");
  EXPECT_EQ(jsonDouble(-std::numeric_limits<double>::infinity()), "\"-inf\"");
  EXPECT_EQ(jsonDouble(std::numeric_limits<double>::quiet_NaN()), "\"nan\"");
  EXPECT_EQ(jsonSingle(std::numeric_limits<float>::infinity()), "\"inf\"");
  EXPECT_EQ(jsonSingle(std::numeric_limits<float>::quiet_NaN()), "\"nan\"");
}

TEST(JsonString, EscapesQuotesBackslashesControlCodesAndHighBytes) {
  struct StringCase {
    std::string text;
    std::string expected;
  };
  const std::vector<StringCase> cases = {
      {"", "\"\""},
      {"q", "\"q\""},
      {std::string("\0H", 2), "\"\\u0000H\""},  // cursor up: 0 and scan code 72
      {"\r", "\"\\r\""},
      {"\x1b", "\"\\u001b\""},
      {"\b\t\n\f", "\"\\b\\t\\n\\f\""},
      {"\"\\/", "\"\\\"\\\\/\""},
      {std::string("\0\x84", 2), "\"\\u0000\\u0084\""},  // Ctrl+PgUp
      {"\x7f", "\"\\u007f\""},
      {"\xff", "\"\\u00ff\""},
  };
  for (const StringCase& c : cases) {
    EXPECT_EQ(jsonString(c.text), c.expected);
  }
}

TEST(JsonObject, OneFieldPerLineInTheOrderAdded) {
  JsonObject json;
  json.addInteger("carY", -32768);
  json.addString("key", "Q");
  // Raw text goes in untouched: the trailing zeros stay and no quotes are added.
  json.addRaw("timeOfDay", "43200.001000");
  EXPECT_EQ(json.text(),
            "{\n  \"carY\": -32768,\n  \"key\": \"Q\",\n  \"timeOfDay\": 43200.001000\n}\n");
}

}  // namespace
}  // namespace talvex
