// Reading text back from the surface: each cell is matched against the glyph table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/display.h"

namespace talvex {

// The 80 characters of text row (1-30), one per cell. A cell matches a character when its dots
// are exactly that glyph's dots, all in one colour, on colour 0; where several characters share
// a glyph, the printable ASCII one wins (a blank cell reads as ' '). Unmatched cells read as '?'.
std::string rowText(const DisplaySurface& surface, int row);
std::string rowText(const Display& display, int row);

// rowText without its trailing blanks.
std::string trimmedRowText(const Display& display, int row);

// The colour of the cell's dots (its first pixel in reading order that is not colour 0); nothing
// for a cell without dots.
std::optional<uint8_t> cellColour(const DisplaySurface& surface, int row, int column);
std::optional<uint8_t> cellColour(const Display& display, int row, int column);

}  // namespace talvex
