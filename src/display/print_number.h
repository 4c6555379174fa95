// Numbers on the surface, in free format or through a numeric picture; kept apart from the text
// rules of text_output.h so those stand on their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/display.h"

namespace talvex {

// The number's free-format text and the blank that follows it, as one item.
void printNumber(Display& display, int16_t value, bool endLine);
void printNumber(Display& display, int32_t value, bool endLine);
void printNumber(Display& display, float value, bool endLine);
void printNumber(Display& display, double value, bool endLine);
// The number through a numeric picture, printed with no fit test first.
void printPicture(Display& display, std::string_view picture, float value, bool endLine);
void printPicture(Display& display, std::string_view picture, double value, bool endLine);

}  // namespace talvex
