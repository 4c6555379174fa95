// The 640 x 480, 16-colour surface that is also the 80 x 30 grid of 8 x 16 text cells.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/platform.h"

namespace talvex {

constexpr int TEXT_ROWS = 30;
constexpr int TEXT_COLUMNS = 80;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;
constexpr int COLOUR_COUNT = 16;

struct Rgb {
  uint8_t red, green, blue;
};

// The fixed palette, 8-bit levels of the 6-bit values 0, 21, 42 and 63.
// clang-format off
constexpr std::array<Rgb, COLOUR_COUNT> PALETTE = {{
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};
// clang-format on

struct Point {
  int16_t x = 0;
  int16_t y = 0;
  bool operator==(const Point&) const = default;
};

// The rectangles of the surface written since the platform last saw it. A few rectangles are
// kept apart so that a tick (two figures, the marker, perhaps a car) sends little; when the list
// is full the two nearest are merged.
class ChangedRegions {
 public:
  static constexpr int CAPACITY = 8;
  void add(PixelRect rect);  // rect is clipped to the screen first
  void clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }
  std::span<const PixelRect> rects() const { return {rects_.data(), static_cast<size_t>(count_)}; }

 private:
  std::array<PixelRect, CAPACITY + 1> rects_{};
  int count_ = 0;
};

struct DisplaySurface {
  std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> pixels{};  // colour indices, row by row
  uint8_t foreground = 15;
  uint8_t cursorRow = 1;     // 1-30
  uint8_t cursorColumn = 1;  // 1-81; 81 means the row is full and the wrap is pending
  Point lastPoint{320, 240};
  ChangedRegions changed;

  uint8_t pixel(int x, int y) const { return pixels[y * SCREEN_WIDTH + x]; }
};

// Pixel writes for code that has already clipped to the surface. Each caller marks what it
// wrote with markChanged, once per operation rather than once per pixel.
inline void putPixelUnchecked(DisplaySurface& surface, int x, int y, uint8_t colour) {
  surface.pixels[y * SCREEN_WIDTH + x] = colour;
}
inline bool onSurface(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}
void markChanged(DisplaySurface& surface, PixelRect rect);
// The rectangle between two corners given in any order, both included.
PixelRect rectBetween(int x1, int y1, int x2, int y2);

}  // namespace talvex
