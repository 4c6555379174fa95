// Lines, boxes, ellipses and arcs, flood fills and single pixels.
#pragma once

#include <cstdint>
#include <optional>

#include "display/display.h"

namespace talvex {

constexpr int16_t FOREGROUND = -1;  // as a colour: the surface's foreground colour

void drawLine(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void drawLineTo(Display& display, int16_t x2, int16_t y2, int16_t colour);
// A filled box is clipped once and filled row by row (the fast path); an outline is four lines.
void drawBox(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
             bool filled);

// The optional parts of an ellipse: arc angles (radians) and the aspect ratio. The initialisers
// let callers name only the parts they give: {.aspect = 0.18f}.
struct EllipseShape {
  std::optional<float> start = std::nullopt;
  std::optional<float> end = std::nullopt;
  std::optional<float> aspect = std::nullopt;
};
// Clips its own way: each point the ellipse walk yields is drawn only when it lies on the surface.
void drawEllipse(Display& display, int16_t cx, int16_t cy, float radius, int16_t colour,
                 const EllipseShape& shape = {});

void floodFill(Display& display, int16_t x, int16_t y, int16_t paint, int16_t border);
void setPixel(Display& display, int16_t x, int16_t y, int16_t colour);

}  // namespace talvex
