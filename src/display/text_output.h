// Text on the surface: cells, the deferred wrap, the fit test and the scroll.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/display.h"

namespace talvex {

void selectGraphicsMode(Display& display);
void clearScreen(Display& display);
void setColor(Display& display, int16_t colour);                // error 5 outside 0-15
void setCursor(Display& display, int16_t row, int16_t column);  // error 5 outside 1-30, 1-80

void printText(Display& display, std::string_view text, bool endLine);

// The characters of text at the cursor with no fit test first, as numeric pictures print.
void printCharacters(Display& display, std::string_view text, bool endLine);

// Column 1 of the next row, scrolling rows 1-29 when the cursor is on row 29 or 30.
void lineEnd(Display& display);

}  // namespace talvex
