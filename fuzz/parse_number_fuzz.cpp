// Reading numbers in the three places the program reads them: texts it computes itself (the
// date), keyboard entry and the data file. Properties: the end stays inside the text; a plain
// decimal reads as strtod reads it; blanks inside a number change nothing; what follows a number
// never changes it; entry accepts exactly the lines with only blanks after the number; the data
// file's items always move forward; the day count of every real date is its calendar arithmetic.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "display/entry_conversion.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "numbers/number_text.h"
#include "numbers/run_error.h"
#include "state/fiscal_calendar.h"

namespace {

using talvex::ParsedNumber;

bool isLeadingBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool isInnerBlank(char c) {
  return isLeadingBlank(c) || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [E|D [+-] digits], at least one digit before the exponent: the texts
// strtod reads the same way, once D is written E.
bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

bool sameValue(double a, double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

// The number as parseNumber consumed it, without the blanks between its characters and without
// a type mark; empty for the "&" forms.
std::string compactDecimal(std::string_view text, const ParsedNumber& number, std::size_t start) {
  std::size_t from = start;
  while (from < number.end && isLeadingBlank(text[from])) ++from;
  if (from < number.end && text[from] == '&') return {};
  std::string compact;
  for (std::size_t i = from; i < number.end; ++i) {
    if (!isInnerBlank(text[i])) compact += text[i];
  }
  if (!compact.empty() && std::string_view("#!%&").find(compact.back()) != std::string_view::npos) {
    compact.pop_back();
  }
  return compact;
}

void checkAgainstStrtod(const std::string& compact, double value) {
  if (!isPlainDecimal(compact)) return;
  std::string forStrtod = compact;
  for (char& c : forStrtod) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  errno = 0;
  const double expected = std::strtod(forStrtod.c_str(), nullptr);
  // The program never reads a negative zero.
  FUZZ_CHECK(sameValue(value, expected == 0 ? 0.0 : expected));
}

// "&H" and hexadecimal digits, or "&", an optional "O" and octal digits, at text[at]: the
// digits' bit pattern as a 16-bit integer holds it, or beyond 16 bits as a long; nothing beyond
// 32 bits, where the reading reports an overflow.
std::optional<double> radixValue(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  int radix = 8;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    radix = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
    ++i;
  }
  uint64_t bits = 0;
  for (; i < text.size(); ++i) {
    const char c = static_cast<char>(text[i] | 0x20);
    const int digit = isDigit(text[i]) ? text[i] - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
    if (digit >= radix) break;
    bits = bits * radix + digit;
    if (bits > 0xFFFFFFFF) return std::nullopt;
  }
  if (bits <= 0xFFFF) return static_cast<int16_t>(bits);
  return static_cast<int32_t>(bits);
}

// A run error is allowed only as the overflow of an "&" form beyond 32 bits.
bool isRadixOverflow(std::string_view text, std::size_t start, const talvex::RunError& error) {
  std::size_t at = start;
  while (at < text.size() && isLeadingBlank(text[at])) ++at;
  return error.code() == talvex::ErrorCode::Overflow && at < text.size() && text[at] == '&' &&
         !radixValue(text, at);
}

void checkParse(std::string_view text, std::size_t start) {
  ParsedNumber number;
  try {
    number = talvex::parseNumber(text, start);
  } catch (const talvex::RunError& error) {
    FUZZ_CHECK(isRadixOverflow(text, start, error));
    return;
  }
  FUZZ_CHECK(number.end >= start && number.end <= text.size());
  FUZZ_CHECK(!std::isnan(number.value));
  // The number alone reads the same: nothing after it took part.
  const std::string_view consumed = text.substr(start, number.end - start);
  const ParsedNumber alone = talvex::parseNumber(consumed);
  FUZZ_CHECK(sameValue(alone.value, number.value) && alone.end == consumed.size());

  const std::string compact = compactDecimal(text, number, start);
  if (compact.empty()) {
    std::size_t at = start;
    while (at < text.size() && isLeadingBlank(text[at])) ++at;
    if (at < text.size() && text[at] == '&') {
      const std::optional<double> expected = radixValue(text, at);
      if (expected) FUZZ_CHECK(number.value == *expected);
    }
    return;
  }
  // Blanks between the characters of a decimal number do not change it.
  const ParsedNumber withoutBlanks = talvex::parseNumber(compact);
  FUZZ_CHECK(sameValue(withoutBlanks.value, number.value));
  checkAgainstStrtod(compact, number.value);
}

// Keyboard entry: accepted exactly when only blanks follow the number, then with its value.
void checkEntry(std::string_view line) {
  ParsedNumber number;
  try {
    number = talvex::parseNumber(line);
  } catch (const talvex::RunError& error) {
    FUZZ_CHECK(isRadixOverflow(line, 0, error));
    return;
  }
  bool onlyBlanksAfter = true;
  for (std::size_t i = number.end; i < line.size(); ++i) onlyBlanksAfter &= isLeadingBlank(line[i]);
  const std::optional<double> entry = talvex::parseEntryNumber(line);
  FUZZ_CHECK(entry.has_value() == onlyBlanksAfter);
  if (!entry) return;
  FUZZ_CHECK(sameValue(*entry, number.value));

  using talvex::EntryVerdict;
  using talvex::InputKind;
  const double rounded = std::nearbyint(number.value);  // to nearest, ties to even
  const bool integerFits = rounded >= -32768 && rounded <= 32767;
  const talvex::ConvertedEntry integer = talvex::convertEntryLine(line, InputKind::Integer);
  FUZZ_CHECK(integer.verdict == (integerFits ? EntryVerdict::Accepted : EntryVerdict::Overflow));
  if (integerFits) FUZZ_CHECK(std::get<int16_t>(integer.value) == rounded);
  const float single = static_cast<float>(number.value);
  const talvex::ConvertedEntry asSingle = talvex::convertEntryLine(line, InputKind::Single);
  FUZZ_CHECK(asSingle.verdict ==
             (std::isfinite(single) ? EntryVerdict::Accepted : EntryVerdict::Overflow));
  if (std::isfinite(single)) FUZZ_CHECK(std::get<float>(asSingle.value) == single);
}

// The data file: every item moves the position forward and stays inside the text, and its value
// is the number at the item's start, read only up to the item's end.
void checkDataFile(std::string_view text) {
  std::size_t position = 0;
  for (;;) {
    std::optional<ParsedNumber> item;
    try {
      item = talvex::readDataFileNumber(text, position);
    } catch (const talvex::RunError& error) {
      FUZZ_CHECK(isRadixOverflow(text, position, error));
      return;
    }
    if (!item) {
      for (std::size_t i = position; i < text.size(); ++i) FUZZ_CHECK(isLeadingBlank(text[i]));
      return;
    }
    FUZZ_CHECK(item->end > position && item->end <= text.size());
    std::size_t itemStart = position;
    while (isLeadingBlank(text[itemStart])) ++itemStart;
    std::size_t itemEnd = itemStart;
    while (itemEnd < text.size() &&
           std::string_view(", \r\n").find(text[itemEnd]) == std::string_view::npos) {
      ++itemEnd;
    }
    FUZZ_CHECK(item->end >= itemEnd);
    const std::string item_text(text.substr(itemStart, itemEnd - itemStart));
    FUZZ_CHECK(sameValue(item->value, talvex::parseNumber(item_text).value));
    position = item->end;
  }
}

// Texts the program computes: whole numbers of up to 15 digits read exactly, and the day count
// of a real date is its day plus 30.41666 days for every month since October 1992.
void checkComputed(talvex::fuzzing::FuzzInput& input) {
  const uint64_t whole = input.take<uint64_t>() % 1'000'000'000'000'000ULL;
  FUZZ_CHECK(talvex::parseNumber(std::to_string(whole)).value == static_cast<double>(whole));

  const int month = input.byte() % 12 + 1;
  const int day = input.byte() % 31 + 1;
  const int year = 1980 + input.byte() % 40;
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, day, year);
  const int yy = year % 100;
  int index = month;
  if (yy == 92 && month > 9) index = month - 10;
  if (yy == 93) index = month + 2;
  if (yy == 94) index = month + 14;
  const double expected = std::nearbyint(day + index * static_cast<double>(30.41666f));
  FUZZ_CHECK(talvex::fiscalDayCount(date) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  talvex::fuzzing::FuzzInput input(data, size);
  const uint8_t startByte = input.byte();
  checkComputed(input);
  const std::string_view text = input.rest();
  checkParse(text, text.empty() ? 0 : startByte % (text.size() + 1));
  checkParse(text, 0);
  checkEntry(text);
  checkDataFile(text);
  return 0;
}
