/*
 * Sends numbers to the surface by two routes. Free format goes through printText, while a
 * picture's result goes to printCharacters and gets no blank added.
 */
#include "display/print_number.h"

#include <string>

#include "display/text_output.h"
#include "numbers/number_text.h"

namespace talvex {
namespace {

// A number prints as one item together with the blank that follows it.
template <class Number>
void printFreeFormat(Display& display, Number value, bool endLine) {
  // The blank is joined on before the call, so printText handles number and blank as one string: 5
  // goes out as " 5 ".
  printText(display, formatNumber(value) + ' ', endLine);
}

}  // namespace

void printNumber(Display& display, int16_t value, bool endLine) {
  printFreeFormat(display, value, endLine);
}
void printNumber(Display& display, int32_t value, bool endLine) {
  printFreeFormat(display, value, endLine);
}
void printNumber(Display& display, float value, bool endLine) {
  printFreeFormat(display, value, endLine);
}
void printNumber(Display& display, double value, bool endLine) {
  printFreeFormat(display, value, endLine);
}

// The float and double overloads stay separate because the argument's type picks the exponent
// letter, E or D, when a number is far too wide.
void printPicture(Display& display, std::string_view picture, float value, bool endLine) {
  printCharacters(display, formatPicture(picture, value), endLine);
}
void printPicture(Display& display, std::string_view picture, double value, bool endLine) {
  printCharacters(display, formatPicture(picture, value), endLine);
}

}  // namespace talvex
