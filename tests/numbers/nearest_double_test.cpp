// parseNumber of plain decimal texts against the library's own correctly rounded reading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "numbers/number_text.h"
#include "platform/bit_pattern.h"

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace talvex {
namespace {

#if defined(__cpp_lib_to_chars)
// The nearest double of a decimal text; beyond the range, an infinity or 0 by its magnitude.
double oracleValue(const std::string& text, bool beyondIsLarge) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = beyondIsLarge ? std::numeric_limits<double>::infinity() : 0.0;
    if (text[0] == '-') value = -value;
  }
  return value;
}

void expectOracleReading(const std::string& text, bool beyondIsLarge) {
  const ParsedNumber parsed = parseNumber(text);
  const double expected = oracleValue(text, beyondIsLarge);
  ASSERT_EQ(bitsOf(parsed.value), bitsOf(expected == 0 ? 0.0 : expected)) << text;
  ASSERT_EQ(parsed.end, text.size()) << text;
}

TEST(NearestDoubleOracle, ShortestTextsOfRandomDoublesReadBackExactly) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 200'000; ++i) {
    const double value = doubleFromBits(random());
    if (!std::isfinite(value)) continue;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    const std::string shortest(text, written.ptr);
    ASSERT_EQ(bitsOf(parseNumber(shortest).value), bitsOf(value == 0 ? 0.0 : value)) << shortest;
  }
}

TEST(NearestDoubleOracle, RandomDecimalTexts) {
  // Up to 40 digits around a point anywhere, with exponents reaching past both ends of the range.
  std::mt19937_64 random(6);
  std::uniform_int_distribution<int> digitCount(1, 40);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-360, 330);
  for (int i = 0; i < 100'000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int count = digitCount(random);
    const int point = static_cast<int>(random() % (count + 1));
    for (int d = 0; d < count; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    const int tenPower = exponent(random);
    text += 'e' + std::to_string(tenPower);
    expectOracleReading(text, tenPower > 0);
  }
}
#endif

}  // namespace
}  // namespace talvex
