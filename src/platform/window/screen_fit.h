// A window kept inside a screen that has changed its size (another monitor, a kiosk's mode
// change): one that still lies inside stays as it is; one too large for it takes the largest
// whole-number scale of the surface that fits the screen (at least 1); either moves only as far
// as it must to lie inside.
#pragma once

#include "platform/platform.h"

namespace talvex {

PixelRect windowInsideScreen(const PixelRect& window, const PixelRect& screen);

}  // namespace talvex
