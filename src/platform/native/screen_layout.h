// Where the 640 x 480 surface lands in a window of any size: the largest whole-number scale that
// fits (at least 1), centred, aspect kept.
#pragma once

#include "platform/platform.h"

namespace talvex {

struct ScreenLayout {
  int scale = 1;
  int left = 0;  // window pixel of the surface's left edge; negative when the window is smaller
  int top = 0;
  bool operator==(const ScreenLayout&) const = default;
};

ScreenLayout layoutFor(int windowWidth, int windowHeight);

// The window pixels that show a rectangle of the surface, clipped to the window.
PixelRect windowRectOf(const ScreenLayout& layout, const PixelRect& surfaceRect, int windowWidth,
                       int windowHeight);

// The largest whole-number scale at which a window showing the surface fits into the given
// area (at least 1): the window size to open on a desktop of that size.
int largestScaleWithin(int areaWidth, int areaHeight);

}  // namespace talvex
