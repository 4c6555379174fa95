// formatPicture: a value shaped by a numeric picture of "#", "," and "." between literal text.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "numbers/digit_string.h"
#include "numbers/number_text.h"

namespace talvex {
namespace {

// Beyond the field by this many positions or fewer, the number is still written out in full.
constexpr int MOST_POSITIONS_OVER = 4;

struct Picture {
  std::string_view before;   // literal text left of the field
  std::string_view after;    // literal text right of the field
  int integerPositions = 0;  // every "#" and "," before the point
  int decimals = 0;          // "#" after the point
  bool hasPoint = false;
  bool grouping = false;  // a "," in the integer part
};

bool startsField(std::string_view picture, std::size_t i) {
  return picture[i] == '#' ||
         (picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
}

Picture readPicture(std::string_view picture) {
  Picture result;
  std::size_t i = 0;
  while (i < picture.size() && !startsField(picture, i)) ++i;
  result.before = picture.substr(0, i);
  for (; i < picture.size() && (picture[i] == '#' || picture[i] == ','); ++i) {
    ++result.integerPositions;
    if (picture[i] == ',') result.grouping = true;
  }
  if (i < picture.size() && picture[i] == '.') {
    result.hasPoint = true;
    for (++i; i < picture.size() && picture[i] == '#'; ++i) ++result.decimals;
  }
  result.after = picture.substr(i);
  return result;
}

// The integer digits of d (d.exponent of them, zeros beyond the digit string), grouped by
// thousands when asked.
std::string integerPart(const DigitString& d, bool grouping) {
  std::string text;
  const int count = d.isZero() ? 0 : std::max(d.exponent, 0);
  for (int i = 0; i < count; ++i) {
    if (grouping && i > 0 && (count - i) % 3 == 0) text += ',';
    text += d.digit(i);
  }
  return text;
}

void appendDecimals(std::string& text, const Picture& picture, const DigitString& d) {
  if (!picture.hasPoint) return;
  text += '.';
  for (int place = 0; place < picture.decimals; ++place) text += d.digit(d.exponent + place);
}

// "%", a sign position, integerPositions - 1 digits, the decimals and an exponent that makes the
// digits as written equal the value. A field of one position and no decimals still shows one
// digit: an exponent form without any says nothing of the value.
void appendExponentForm(std::string& text, const Picture& picture, double value, char letter) {
  int leadingDigits = std::max(picture.integerPositions - 1, 0);
  if (leadingDigits + picture.decimals == 0) leadingDigits = 1;
  DigitString d = digitStringOf(value);
  roundToDigits(d, leadingDigits + picture.decimals);
  text += '%';
  text += value < 0 ? '-' : ' ';
  for (int i = 0; i < leadingDigits; ++i) text += d.digit(i);
  if (picture.hasPoint) {
    text += '.';
    for (int i = 0; i < picture.decimals; ++i) text += d.digit(leadingDigits + i);
  }
  const int tenPower = d.isZero() ? 0 : d.exponent - leadingDigits;
  text += letter;
  text += tenPower < 0 ? '-' : '+';
  if (std::abs(tenPower) < 10) text += '0';
  text += std::to_string(std::abs(tenPower));
}

void appendField(std::string& text, const Picture& picture, double value, char letter) {
  DigitString d = digitStringOf(value);
  roundToDigits(d, d.exponent + picture.decimals);
  std::string digits = integerPart(d, picture.grouping);
  const bool negative = value < 0;
  int width = static_cast<int>(digits.size()) + (negative ? 1 : 0);
  // A free position shows the zero before the point; without decimals the zero is the only
  // digit and appears even when no position is free (a negative value rounded to 0 in "#").
  if (digits.empty() && (width < picture.integerPositions || picture.decimals == 0)) {
    digits.push_back('0');
    ++width;
  }
  const int over = width - picture.integerPositions;
  if (over > MOST_POSITIONS_OVER) {
    appendExponentForm(text, picture, value, letter);
    return;
  }
  if (over > 0) {
    text += '%';
  } else {
    text.append(-over, ' ');
  }
  if (negative) text += '-';
  text += digits;
  appendDecimals(text, picture, d);
}

std::string formatWithPicture(std::string_view pictureText, double value, char letter) {
  const Picture picture = readPicture(pictureText);
  std::string text(picture.before);
  if (picture.integerPositions + picture.decimals > 0 || picture.hasPoint) {
    if (std::isfinite(value)) {
      appendField(text, picture, value, letter);
    } else {
      text += '%';
      text += formatNumber(value);
    }
  }
  text += picture.after;
  return text;
}

}  // namespace

std::string formatPicture(std::string_view picture, float value) {
  return formatWithPicture(picture, value, 'E');
}

std::string formatPicture(std::string_view picture, double value) {
  return formatWithPicture(picture, value, 'D');
}

}  // namespace talvex
