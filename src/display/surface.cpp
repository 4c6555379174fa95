/*
 * Records painted rectangles in the surface's changed regions and turns two corners into a
 * position and an inclusive size.
 */
#include "display/surface.h"

#include <algorithm>
#include <cstdlib>

namespace talvex {

void markChanged(DisplaySurface& surface, PixelRect rect) {
  surface.changed.add(rect);
}

PixelRect rectBetween(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  return {left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

}  // namespace talvex
