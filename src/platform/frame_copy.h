// The platforms' own copy of the surface, kept up to date from the frames the core presents.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace talvex {

// SCREEN_WIDTH x SCREEN_HEIGHT colour indices, row by row, as FrameView holds them.
using SurfacePixels = std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT>;

// Copies the frame's changed rectangles into pixels; the rest of pixels stays as it was.
void copyChangedRects(const FrameView& frame, SurfacePixels& pixels);

}  // namespace talvex
