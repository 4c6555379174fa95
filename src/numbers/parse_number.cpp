// parseNumber and the ways the program reads numbers: computed text, keyboard entry, data files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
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

bool isSign(char c) {
  return c == '+' || c == '-';
}

bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Walks a decimal number whose characters may be separated by blanks. Each accept looks past the
// blanks and takes the character only if it belongs to the number, so the number ends just
// after its last character, before any blanks that follow it.
class DecimalScanner {
 public:
  DecimalScanner(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

  std::size_t end() const { return pos_; }

  // Takes the next character into taken when it passes belongs.
  bool accept(bool (*belongs)(char), char& taken) {
    std::size_t next = pos_;
    while (next < text_.size() && isInnerBlank(text_[next])) ++next;
    if (next >= text_.size() || !belongs(text_[next])) return false;
    taken = text_[next];
    pos_ = next + 1;
    return true;
  }

  void acceptTypeMark() {
    if (pos_ < text_.size() && isTypeMark(text_[pos_])) ++pos_;
  }

 private:
  std::string_view text_;
  std::size_t pos_;
};

// Every power of ten a double holds exactly.
constexpr std::array<double, 23> EXACT_POWERS_OF_TEN = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits of a decimal number as they are read, in a fixed amount of memory whatever their
// number: the value is 0.d1 d2 d3 ... x 10^pointPower, of which the first KEPT_DIGITS significant
// digits are kept, and of the rest only whether any is not zero. Two neighbouring doubles and the
// point halfway between them never need more than 767 significant digits, so a text cut there,
// with a nonzero digit put back after the cut when one was dropped, lies between the same two
// of them as the whole text and rounds the same way.
class SignificantDigits {
 public:
  static constexpr std::size_t KEPT_DIGITS = 800;

  void addWhole(char digit) {
    if (!kept_.empty() || digit != '0') {
      ++pointPower_;
      keep(digit);
    }
  }

  void addFraction(char digit) {
    if (kept_.empty() && digit == '0') {
      --pointPower_;
    } else {
      keep(digit);
    }
  }

  // The nearest double of this value times 10^tenPower (0 when every digit is zero).
  double nearestDouble(int64_t tenPower) const {
    // Beyond these the value is past the largest double or below half the smallest, however
    // its digits go on.
    constexpr int64_t HIGHEST_POINT_POWER = 310;
    constexpr int64_t LOWEST_POINT_POWER = -330;
    if (kept_.empty()) return 0;
    const int64_t power = pointPower_ + tenPower;
    if (power > HIGHEST_POINT_POWER) return std::numeric_limits<double>::infinity();
    if (power < LOWEST_POINT_POWER) return 0;
    const int64_t scale = power - static_cast<int64_t>(kept_.size());
    if (const std::optional<double> exact = exactQuotient(scale)) return *exact;
    // The kept digits as one integer and the power of ten that scales it: no point, so the
    // locale's decimal point never matters. strtod rounds correctly, and to an infinity or 0
    // beyond the range.
    std::string text = kept_;
    if (nonZeroDropped_) text += '1';
    text += 'e';
    text += std::to_string(power - static_cast<int64_t>(text.size() - 1));
    return std::strtod(text.c_str(), nullptr);
  }

 private:
  // Digits that make a whole number up to 2^53, scaled by a power of ten up to 10^22: both are
  // doubles exactly, so one correctly rounded product or quotient is the nearest double (the
  // common case of every figure the program reads; the arithmetic is plain IEEE double).
  std::optional<double> exactQuotient(int64_t scale) const {
    constexpr std::size_t MOST_EXACT_DIGITS = 15;
    constexpr auto MOST_EXACT_SCALE = static_cast<int64_t>(EXACT_POWERS_OF_TEN.size() - 1);
    if (nonZeroDropped_ || kept_.size() > MOST_EXACT_DIGITS || scale > MOST_EXACT_SCALE ||
        scale < -MOST_EXACT_SCALE) {
      return std::nullopt;
    }
    int64_t whole = 0;
    for (char digit : kept_) whole = whole * 10 + (digit - '0');
    const double tenPower = EXACT_POWERS_OF_TEN[scale < 0 ? -scale : scale];
    const auto value = static_cast<double>(whole);
    return scale < 0 ? value / tenPower : value * tenPower;
  }

  void keep(char digit) {
    if (kept_.size() < KEPT_DIGITS) {
      kept_ += digit;
    } else if (digit != '0') {
      nonZeroDropped_ = true;
    }
  }

  std::string kept_;
  bool nonZeroDropped_ = false;
  int64_t pointPower_ = 0;
};

// Saturates far beyond any power a double can use, and far below where int64_t would overflow
// when the position of the point is added to it.
constexpr int64_t EXPONENT_LIMIT = 1'000'000'000'000'000'000 / 10;

ParsedNumber parseDecimal(std::string_view text, std::size_t start) {
  DecimalScanner scan(text, start);
  SignificantDigits digits;
  char c = 0;
  const bool negative = scan.accept(isSign, c) && c == '-';
  bool anyDigit = false;
  for (; scan.accept(isDigit, c); anyDigit = true) digits.addWhole(c);
  if (scan.accept([](char point) { return point == '.'; }, c)) {
    for (; scan.accept(isDigit, c); anyDigit = true) digits.addFraction(c);
  }
  int64_t tenPower = 0;
  if (anyDigit && scan.accept(isExponentLetter, c)) {
    const bool negativePower = scan.accept(isSign, c) && c == '-';
    while (scan.accept(isDigit, c)) tenPower = std::min(tenPower * 10 + (c - '0'), EXPONENT_LIMIT);
    if (negativePower) tenPower = -tenPower;
  }
  scan.acceptTypeMark();
  const double magnitude = digits.nearestDouble(tenPower);
  if (magnitude == 0) return {0.0, scan.end()};  // never a negative zero
  return {negative ? -magnitude : magnitude, scan.end()};
}

int hexDigitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "&H" and hexadecimal digits, or "&", an optional "O" and octal digits. Up to 16 bits the digits
// are an integer's bit pattern, up to 32 bits a long's, as the integer types hold them; beyond
// 32 bits no integer type holds them: "Overflow".
ParsedNumber parseRadix(std::string_view text, std::size_t ampersand) {
  std::size_t pos = ampersand + 1;
  int radix = 8;
  if (pos < text.size() && (text[pos] == 'H' || text[pos] == 'h')) {
    radix = 16;
    ++pos;
  } else if (pos < text.size() && (text[pos] == 'O' || text[pos] == 'o')) {
    ++pos;
  }
  constexpr uint64_t BEYOND_LONG = uint64_t{1} << 32;  // saturates here: leading zeros are free
  uint64_t bits = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = hexDigitValue(text[pos]);
    if (digit < 0 || digit >= radix) break;
    bits = std::min(bits * radix + digit, BEYOND_LONG);
  }
  if (bits >= BEYOND_LONG) raiseError(ErrorCode::Overflow);
  if (pos < text.size() && isTypeMark(text[pos])) ++pos;
  const double value = bits <= 0xFFFF ? static_cast<int16_t>(bits) : static_cast<int32_t>(bits);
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
