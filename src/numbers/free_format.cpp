// formatNumber: the free format of integers, singles and doubles.
#include <cmath>
#include <cstdlib>
#include <string>

#include "numbers/digit_string.h"
#include "numbers/number_text.h"

namespace talvex {
namespace {

constexpr int SINGLE_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 16;

std::string formatWhole(int64_t value) {
  std::string text = value < 0 ? "-" : " ";
  // Through the unsigned magnitude, so that the most negative value needs no special case.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
  text += std::to_string(magnitude);
  return text;
}

// At least two exponent digits: 5 gives "+05", -120 gives "-120".
void appendExponent(std::string& text, char letter, int tenPower) {
  text += letter;
  text += tenPower < 0 ? '-' : '+';
  const int magnitude = std::abs(tenPower);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
}

// Digits 15 with exponent -1 give ".015", 1234 with exponent 2 give "12.34", and 12 with exponent
// 4 give "1200". No zero is written before a leading point.
void appendFixed(std::string& text, const DigitString& d) {
  const std::string_view digits(d.digits.data(), d.count);
  if (d.exponent <= 0) {
    text += '.';
    text.append(-d.exponent, '0');
    text += digits;
  } else if (d.exponent < d.count) {
    text += digits.substr(0, d.exponent);
    text += '.';
    text += digits.substr(d.exponent);
  } else {
    text += digits;
    text.append(d.exponent - d.count, '0');
  }
}

void appendScientific(std::string& text, const DigitString& d, char letter) {
  text += d.digits[0];
  if (d.count > 1) {
    text += '.';
    text.append(d.digits.data() + 1, d.count - 1);
  }
  // DigitString puts the point before the first digit and this form after it, hence one less: 15
  // with exponent 10 is "1.5E+09".
  appendExponent(text, letter, d.exponent - 1);
}

std::string formatFloating(double value, int significantDigits, char exponentLetter) {
  // Zero has no digits and would come out as a bare point. Negative zero also ends here, without a
  // sign.
  if (value == 0) return " 0";
  // digitStringOf needs a finite value, so these leave first.
  if (!std::isfinite(value)) return value < 0 ? "-inf" : std::isnan(value) ? " nan" : " inf";
  DigitString d = digitStringOf(value);
  // Rounded before the form is chosen, because a carry can raise the exponent and shorten the
  // digits.
  roundToDigits(d, significantDigits);
  std::string text = value < 0 ? "-" : " ";
  // Fixed form allows at most significantDigits places on either side of the point. For a single,
  // 1234567 stays fixed, while ten million has exponent 8 and becomes "1E+07"; digits 15 with
  // exponent -6 need 8 decimals and become "1.5E-07".
  if (d.exponent <= significantDigits && d.count - d.exponent <= significantDigits) {
    appendFixed(text, d);
  } else {
    appendScientific(text, d, exponentLetter);
  }
  return text;
}

}  // namespace

std::string formatNumber(int16_t value) {
  return formatWhole(value);
}

std::string formatNumber(int32_t value) {
  return formatWhole(value);
}

std::string formatNumber(float value) {
  return formatFloating(value, SINGLE_DIGITS, 'E');
}

std::string formatNumber(double value) {
  return formatFloating(value, DOUBLE_DIGITS, 'D');
}

}  // namespace talvex
