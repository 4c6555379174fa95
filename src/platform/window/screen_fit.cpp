#include "platform/window/screen_fit.h"

#include <algorithm>

#include "platform/native/screen_layout.h"

namespace talvex {
namespace {

bool liesInside(const PixelRect& window, const PixelRect& screen) {
  return window.x >= screen.x && window.y >= screen.y &&
         window.x + window.width <= screen.x + screen.width &&
         window.y + window.height <= screen.y + screen.height;
}

// The start of a span of the given length moved as little as it must to lie inside
// [from, from + room); at from when it cannot.
int keptInside(int start, int length, int from, int room) {
  return std::clamp(start, from, std::max(from, from + room - length));
}

}  // namespace

PixelRect windowInsideScreen(const PixelRect& window, const PixelRect& screen) {
  if (liesInside(window, screen)) return window;
  PixelRect fitted = window;
  if (window.width > screen.width || window.height > screen.height) {
    const int scale = largestScaleWithin(screen.width, screen.height);
    fitted.width = SCREEN_WIDTH * scale;
    fitted.height = SCREEN_HEIGHT * scale;
  }
  fitted.x = keptInside(window.x, fitted.width, screen.x, screen.width);
  fitted.y = keptInside(window.y, fitted.height, screen.y, screen.height);
  return fitted;
}

}  // namespace talvex
