/*
 * Copies each changed rectangle row by row to the same offset in the destination, so the
 * rectangles must lie within the screen.
 */
#include "platform/frame_copy.h"

#include <cstring>

namespace talvex {

void copyChangedRects(const FrameView& frame, SurfacePixels& pixels) {
  for (const PixelRect& rect : frame.changed) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      const size_t start = static_cast<size_t>(y) * SCREEN_WIDTH + rect.x;
      std::memcpy(pixels.data() + start, frame.pixels + start, static_cast<size_t>(rect.width));
    }
  }
}

}  // namespace talvex
