// The 640 x 480, 16-colour surface that is also the 80 x 30 grid of 8 x 16 text cells.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/changed_regions.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace talvex {

constexpr int TEXT_ROWS = SCREEN_TEXT_ROWS;
constexpr int TEXT_COLUMNS = SCREEN_TEXT_COLUMNS;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

struct Point {
  int16_t x = 0;
  int16_t y = 0;
  bool operator==(const Point&) const = default;
};

struct DisplaySurface {
  std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> pixels{};  // colour indices, row by row
  uint8_t foreground = 15;
  uint8_t cursorRow = 1;     // 1-30
  uint8_t cursorColumn = 1;  // 1-81; 81 means the row is full and the wrap is pending
  Point lastPoint{320, 240};
  ChangedRegions changed;
  // The character code last printed into each text cell, row by row (80 a row); 0 where the
  // cell holds no text (cleared, scrolled in, or wholly painted over). Never drawn: it lets a
  // platform offer the screen's text to people who cannot see the pixels.
  std::array<uint8_t, TEXT_ROWS * TEXT_COLUMNS> textCells{};

  uint8_t pixel(int x, int y) const { return pixels[y * SCREEN_WIDTH + x]; }
  uint8_t textAt(int row, int column) const {
    return textCells[(row - 1) * TEXT_COLUMNS + (column - 1)];
  }
};

// Pixel writes for code that has already clipped to the surface. Each caller marks what it
// wrote with markChanged, once per operation rather than once per pixel.
inline void putPixelUnchecked(DisplaySurface& surface, int x, int y, uint8_t colour) {
  surface.pixels[y * SCREEN_WIDTH + x] = colour;
}
void markChanged(DisplaySurface& surface, PixelRect rect);
// The rectangle between two corners given in any order, both included.
PixelRect rectBetween(int x1, int y1, int x2, int y2);

}  // namespace talvex
