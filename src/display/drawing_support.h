// What the drawing routines share: the colour a call means, the clip against the surface, the
// extent of what an operation drew, and the rasterised straight line.
#pragma once

#include <cstdint>
#include <optional>

#include "display/surface.h"

namespace talvex {

// The colour a drawing call means: -1 the foreground; any other value outside 0-15 is cut to its
// low 8 bits, and what is still above 15 acts as 15.
uint8_t drawingColour(const DisplaySurface& surface, int16_t colour);

// An inclusive rectangle of pixel positions.
struct ClipBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

constexpr ClipBox SURFACE_BOX{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};

// The part of the inclusive rectangle between the two corners (in any order) that lies on the
// surface; nothing when none of it does. Lines, single pixels, filled boxes and sprite captures
// clip through this once, up front. The rest keep to the surface their own way: an ellipse tests
// each point of its walk against SURFACE_BOX, a flood fill's runs stop at the surface's edges, and
// a sprite is put whole or not at all.
std::optional<ClipBox> clipToSurface(int x1, int y1, int x2, int y2);

// The bounding box of the pixels an operation wrote, so that it marks the surface changed once.
class DrawnExtent {
 public:
  void add(int x, int y);
  void addRow(int left, int right, int y);
  // Marks the box changed on the surface, if anything was added.
  void markOn(DisplaySurface& surface) const;

 private:
  bool any_ = false;
  ClipBox box_{};
};

// Plots the line between both points, both ends included, by the three-quarter rule: the minor
// coordinate steps a quarter of a pixel earlier than in the midpoint rule. Only the pixels on the
// surface are written, and they are exactly those of the unclipped line. Neither marks the
// surface changed nor touches lastPoint: the caller does both once for the whole operation.
void rasterLine(DisplaySurface& surface, int x1, int y1, int x2, int y2, uint8_t colour);

}  // namespace talvex
