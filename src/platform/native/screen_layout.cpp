/*
 * Places the surface in a window by integer arithmetic alone: layoutFor fixes the scale and the
 * offsets, and windowRectOf applies them to rectangles of the surface.
 */
#include "platform/native/screen_layout.h"

#include <algorithm>

namespace talvex {

int largestScaleWithin(int areaWidth, int areaHeight) {
  // Integer division drops the fraction, and the tighter direction decides: 1920 x 1080 gives
  // min(3, 2) = 2. An area smaller than the surface divides to 0 and is raised to 1.
  return std::max(1, std::min(areaWidth / SCREEN_WIDTH, areaHeight / SCREEN_HEIGHT));
}

ScreenLayout layoutFor(int windowWidth, int windowHeight) {
  const int scale = largestScaleWithin(windowWidth, windowHeight);
  // Halving the spare room centres the picture; an odd pixel left over goes right and below.
  return {scale, (windowWidth - SCREEN_WIDTH * scale) / 2,
          (windowHeight - SCREEN_HEIGHT * scale) / 2};
}

PixelRect windowRectOf(const ScreenLayout& layout, const PixelRect& surfaceRect, int windowWidth,
                       int windowHeight) {
  const int left = std::max(0, layout.left + surfaceRect.x * layout.scale);
  const int top = std::max(0, layout.top + surfaceRect.y * layout.scale);
  const int right =
      std::min(windowWidth, layout.left + (surfaceRect.x + surfaceRect.width) * layout.scale);
  const int bottom =
      std::min(windowHeight, layout.top + (surfaceRect.y + surfaceRect.height) * layout.scale);
  // Clipping a rectangle that lies wholly outside the window leaves its edges crossed or equal,
  // which would give a size of zero or less.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace talvex
