// Free format and numeric pictures over arbitrary bit patterns of singles and doubles.
// Free format: a sign position first, at most 7 (single) or 16 (double) significant digits, a
// text that reads back within half a unit of its last digit, and a second trip through reading
// and writing that changes neither the text nor the value. Pictures built from literals, "#",
// "," and "." (and arbitrary pictures for the literals): the literals stand where they stood; a
// number that fits fills the field exactly, with groups of three where a "," asks for them, and
// reads back within the picture's rounding; one up to 4 positions too wide is the same number
// after "%"; a wider one is "%" and an exponent form with the field's digits that reads back
// within the rounding of those digits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "numbers/number_text.h"

namespace {

using talvex::fuzzing::FuzzInput;

double readBack(std::string text) {
  std::string plain;
  for (char c : text) {
    if (c != ',') plain += c;
  }
  return talvex::parseNumber(plain).value;
}

// A unit of the last of `digits` significant digits of value (0 for 0).
double unitOfDigit(double value, int digits) {
  if (value == 0) return 0;
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) + 1 - digits);
}

bool near(double read, double value, double tolerance) {
  return std::fabs(read - value) <= tolerance * (1 + 1e-9) + std::fabs(value) * 1e-15;
}

int significantDigits(std::string_view text) {
  int count = 0;
  bool started = false;
  for (char c : text) {
    if (c == 'E' || c == 'D') break;
    if (c >= '1' && c <= '9') started = true;
    if (started && c >= '0' && c <= '9') ++count;
  }
  return count;
}

template <class Number>
void checkFreeFormat(Number value, int digits) {
  const std::string text = talvex::formatNumber(value);
  FUZZ_CHECK(!text.empty() && (text[0] == ' ' || text[0] == '-'));
  if (!std::isfinite(value)) return;
  FUZZ_CHECK((text[0] == '-') == (value < 0));
  FUZZ_CHECK(significantDigits(text) <= digits);
  FUZZ_CHECK(text.size() <= static_cast<std::size_t>(digits) + 8);
  const talvex::ParsedNumber parsed = talvex::parseNumber(text);
  FUZZ_CHECK(parsed.end == text.size());
  // Only the largest values can round up past the type's range when written.
  const Number once = static_cast<Number>(parsed.value);
  if (!std::isfinite(once)) {
    FUZZ_CHECK(std::fabs(value) > std::numeric_limits<Number>::max() * (1 - 1e-6));
    return;
  }
  FUZZ_CHECK(near(parsed.value, value, unitOfDigit(value, digits) / 2));
  FUZZ_CHECK(talvex::formatNumber(once) == text);
  FUZZ_CHECK(static_cast<Number>(talvex::parseNumber(talvex::formatNumber(once)).value) == once);
}

void checkIntegers(FuzzInput& input) {
  const auto small = input.take<int16_t>();
  const auto large = input.take<int32_t>();
  const std::string smallText = talvex::formatNumber(small);
  const std::string largeText = talvex::formatNumber(large);
  FUZZ_CHECK(talvex::parseNumber(smallText).value == small);
  FUZZ_CHECK(talvex::parseNumber(largeText).value == large);
  FUZZ_CHECK(smallText[0] == (small < 0 ? '-' : ' ') && largeText[0] == (large < 0 ? '-' : ' '));
}

struct PlainPicture {
  std::string before, after, text;
  int integerPositions = 0;
  int decimals = 0;
  bool hasPoint = false;
  bool grouping = false;
};

std::string literal(FuzzInput& input) {
  static constexpr char LITERALS[] = "$ ab:";
  std::string text;
  const int length = input.byte() % 4;
  for (int i = 0; i < length; ++i) text += LITERALS[input.byte() % 5];
  return text;
}

PlainPicture plainPicture(FuzzInput& input) {
  PlainPicture p;
  p.before = literal(input);
  p.integerPositions = input.byte() % 20 + 1;
  const uint32_t commas = input.take<uint32_t>();
  std::string field = "#";
  for (int i = 1; i < p.integerPositions; ++i) {
    const bool comma = (commas >> i) & (input.byte() & 1);
    field += comma ? ',' : '#';
    p.grouping |= comma;
  }
  const uint8_t point = input.byte();
  p.hasPoint = point % 2 == 1;
  if (p.hasPoint) {
    p.decimals = point / 2 % 11;
    field += '.' + std::string(p.decimals, '#');
  }
  p.after = literal(input);
  p.text = p.before + field + p.after;
  return p;
}

// The digits before the point in body (a number, maybe signed), with their commas: grouped by
// three from the right when grouping, no comma otherwise.
bool groupedAsAsked(std::string_view number, bool grouping) {
  const std::size_t point = std::min(number.find('.'), number.size());
  std::string_view whole = number.substr(0, point);
  if (!whole.empty() && whole[0] == '-') whole.remove_prefix(1);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const std::size_t fromRight = whole.size() - i;
    const bool commaHere = grouping && fromRight % 4 == 0;
    if ((whole[i] == ',') != commaHere) return false;
  }
  return true;
}

// Positions the integer part of a number text needs: digits, commas and sign.
int integerWidth(std::string_view number) {
  return static_cast<int>(std::min(number.find('.'), number.size()));
}

template <class Number>
void checkPlainPicture(const PlainPicture& p, Number value, char letter) {
  const std::string text = talvex::formatPicture(p.text, value);
  FUZZ_CHECK(text.starts_with(p.before) && text.ends_with(p.after));
  FUZZ_CHECK(text.size() >= p.before.size() + p.after.size());
  std::string_view body(text);
  body = body.substr(p.before.size(), body.size() - p.before.size() - p.after.size());
  if (!std::isfinite(value)) {
    FUZZ_CHECK(body.starts_with('%'));
    return;
  }
  const double rounding = std::pow(10.0, -p.decimals) / 2 + unitOfDigit(value, 16);
  if (!body.starts_with('%')) {
    // Fits: the field's width exactly, blanks only before the number.
    FUZZ_CHECK(static_cast<int>(body.size()) ==
               p.integerPositions + (p.hasPoint ? 1 + p.decimals : 0));
    const std::string_view number = body.substr(std::min(body.find_first_not_of(' '), body.size()));
    FUZZ_CHECK(number.find(' ') == std::string_view::npos);
    FUZZ_CHECK(groupedAsAsked(number, p.grouping));
    FUZZ_CHECK(near(readBack(std::string(number)), value, rounding));
    return;
  }
  const std::string_view number = body.substr(1);
  if (number.find(letter) == std::string_view::npos) {
    // Up to 4 positions too wide: the number in full.
    const int over = integerWidth(number) - p.integerPositions;
    FUZZ_CHECK(over >= 1 && over <= 4);
    FUZZ_CHECK(groupedAsAsked(number, p.grouping));
    FUZZ_CHECK(near(readBack(std::string(number)), value, rounding));
    return;
  }
  // The exponent form: a sign position, integerPositions - 1 digits, the decimals, the letter.
  FUZZ_CHECK(number[0] == (value < 0 ? '-' : ' '));
  const std::size_t mark = number.find(letter);
  const std::string_view mantissa = number.substr(1, mark - 1);
  // A field of one position and no decimals still shows one digit.
  int leadingDigits = std::max(p.integerPositions - 1, 0);
  if (leadingDigits + p.decimals == 0) leadingDigits = 1;
  FUZZ_CHECK(static_cast<int>(mantissa.size()) ==
             leadingDigits + (p.hasPoint ? 1 + p.decimals : 0));
  const int digits = leadingDigits + p.decimals;
  FUZZ_CHECK(mantissa.find_first_of("0123456789") != std::string_view::npos);
  std::string readable(number);
  readable[mark] = 'E';
  const double read = readBack(readable);
  // Rounded up at the top of the doubles, the digits as written lie beyond them.
  if (!std::isfinite(read)) {
    FUZZ_CHECK(std::fabs(value) > 1e307);
    return;
  }
  FUZZ_CHECK(
      near(read, value, unitOfDigit(value, digits) / 2 * 1.0000001 + unitOfDigit(value, 16)));
}

void checkAnyPicture(std::string_view picture, double value) {
  // Text without a "#" has no field and is copied as it is.
  if (picture.find('#') == std::string_view::npos) {
    FUZZ_CHECK(talvex::formatPicture(picture, value) == picture);
    FUZZ_CHECK(talvex::formatPicture(picture, static_cast<float>(value)) == picture);
    return;
  }
  const std::string text = talvex::formatPicture(picture, value);
  FUZZ_CHECK(!text.empty());
  const std::size_t first = picture.find_first_of("#.");
  FUZZ_CHECK(text.starts_with(picture.substr(0, first)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const auto singleBits = input.take<uint32_t>();
  const auto doubleBits = input.take<uint64_t>();
  float single;
  double wide;
  std::memcpy(&single, &singleBits, sizeof single);
  std::memcpy(&wide, &doubleBits, sizeof wide);
  checkFreeFormat(single, 7);
  checkFreeFormat(wide, 16);
  checkIntegers(input);
  const PlainPicture picture = plainPicture(input);
  checkPlainPicture(picture, single, 'E');
  checkPlainPicture(picture, wide, 'D');
  checkAnyPicture(input.rest(), wide);
  return 0;
}
