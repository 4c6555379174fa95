// parseNumber and the ways the program reads numbers: computed text, keyboard entry, data files.
#include <cmath>
#include <cstdlib>
#include <string>

#include "numbers/number_text.h"
#include "numbers/rounding.h"
#include "numbers/run_error.h"

namespace talvex {
namespace {

// Skipped before a number.
bool isLeadingBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// Ignored between the characters of a number.
bool isInnerBlank(char c) {
  return isLeadingBlank(c) || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isTypeMark(char c) {
  return c == '#' || c == '!' || c == '%' || c == '&';
}

// Walks a decimal number whose characters may be separated by blanks. Each accept looks past the
// blanks and takes the character only if it belongs to the number, so the number ends just
// after its last character, before any blanks that follow it.
class DecimalScanner {
 public:
  DecimalScanner(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

  std::size_t end() const { return pos_; }

  template <class Test>
  bool accept(Test belongs, std::string* into) {
    std::size_t next = pos_;
    while (next < text_.size() && isInnerBlank(text_[next])) ++next;
    if (next >= text_.size() || !belongs(text_[next])) return false;
    if (into) *into += text_[next];
    pos_ = next + 1;
    return true;
  }

  void acceptDigits(std::string* into) {
    while (accept(isDigit, into)) {
    }
  }

  void acceptTypeMark() {
    if (pos_ < text_.size() && isTypeMark(text_[pos_])) ++pos_;
  }

 private:
  std::string_view text_;
  std::size_t pos_;
};

struct DecimalText {
  bool negative = false;
  std::string wholeDigits;
  std::string fractionDigits;
  bool exponentNegative = false;
  std::string exponentDigits;
};

int64_t exponentValue(const DecimalText& number) {
  // Far beyond any double's range, and small enough never to overflow on the way.
  constexpr int64_t LIMIT = 100'000;
  int64_t value = 0;
  for (char c : number.exponentDigits) value = std::min(value * 10 + (c - '0'), LIMIT);
  return number.exponentNegative ? -value : value;
}

double nearestDouble(const DecimalText& number) {
  // All the digits as one integer and the power of ten that scales it: no point, so the locale's
  // decimal point never matters. strtod rounds correctly, to an infinity or 0 beyond the range.
  std::string text = "0";
  text += number.wholeDigits;
  text += number.fractionDigits;
  text += 'e';
  text +=
      std::to_string(exponentValue(number) - static_cast<int64_t>(number.fractionDigits.size()));
  const double value = std::strtod(text.c_str(), nullptr);
  if (value == 0) return 0.0;  // never a negative zero
  return number.negative ? -value : value;
}

ParsedNumber parseDecimal(std::string_view text, std::size_t start) {
  DecimalScanner scan(text, start);
  DecimalText number;
  std::string sign;
  if (scan.accept([](char c) { return c == '+' || c == '-'; }, &sign)) {
    number.negative = sign == "-";
  }
  scan.acceptDigits(&number.wholeDigits);
  if (scan.accept([](char c) { return c == '.'; }, nullptr)) {
    scan.acceptDigits(&number.fractionDigits);
  }
  const bool hasDigits = !number.wholeDigits.empty() || !number.fractionDigits.empty();
  if (hasDigits &&
      scan.accept([](char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }, nullptr)) {
    std::string exponentSign;
    scan.accept([](char c) { return c == '+' || c == '-'; }, &exponentSign);
    number.exponentNegative = exponentSign == "-";
    scan.acceptDigits(&number.exponentDigits);
  }
  scan.acceptTypeMark();
  return {nearestDouble(number), scan.end()};
}

int hexDigitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "&H" and hexadecimal digits, or "&", an optional "O" and octal digits. Up to 16 bits the digits
// are an integer's bit pattern, up to 32 bits a long's, as the integer types hold them.
ParsedNumber parseRadix(std::string_view text, std::size_t ampersand) {
  std::size_t pos = ampersand + 1;
  int radix = 8;
  if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
    radix = 16;
    ++pos;
  } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
    ++pos;
  }
  constexpr uint64_t LIMIT = uint64_t{1} << 40;  // past every pattern a long can hold
  uint64_t bits = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = hexDigitValue(text[pos]);
    if (digit < 0 || digit >= radix) break;
    bits = std::min(bits * radix + digit, LIMIT);
  }
  if (pos < text.size() && isTypeMark(text[pos])) ++pos;
  double value = static_cast<double>(bits);
  if (bits <= 0xFFFF) {
    value = static_cast<int16_t>(bits);
  } else if (bits <= 0xFFFFFFFF) {
    value = static_cast<int32_t>(bits);
  }
  return {value, pos};
}

std::size_t skipLeadingBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isLeadingBlank(text[pos])) ++pos;
  return pos;
}

bool endsDataItem(char c) {
  return c == ',' || c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

ParsedNumber parseNumber(std::string_view text, std::size_t start) {
  const std::size_t pos = skipLeadingBlanks(text, start);
  if (pos < text.size() && text[pos] == '&') return parseRadix(text, pos);
  return parseDecimal(text, pos);
}

std::optional<double> parseEntryNumber(std::string_view line) {
  const ParsedNumber number = parseNumber(line);
  if (skipLeadingBlanks(line, number.end) != line.size()) return std::nullopt;
  return number.value;
}

std::optional<ParsedNumber> readDataFileNumber(std::string_view text, std::size_t start) {
  const std::size_t itemStart = skipLeadingBlanks(text, start);
  if (itemStart >= text.size()) return std::nullopt;
  std::size_t itemEnd = itemStart;
  while (itemEnd < text.size() && !endsDataItem(text[itemEnd])) ++itemEnd;
  const double value = parseNumber(text.substr(itemStart, itemEnd - itemStart)).value;
  // Blanks after the item, then one separator: a comma or a line end (CR LF counts as one).
  std::size_t next = itemEnd;
  while (next < text.size() && text[next] == ' ') ++next;
  if (next < text.size() && (text[next] == ',' || text[next] == '\n')) {
    ++next;
  } else if (next < text.size() && text[next] == '\r') {
    next += next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
  }
  return ParsedNumber{value, next};
}

float toSingle(double value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) raiseError(ErrorCode::Overflow);
  return single;
}

int16_t toInteger(double value) {
  return roundToInteger(value);
}

}  // namespace talvex
