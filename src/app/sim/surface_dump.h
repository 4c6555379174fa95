// The surface as raw colour indices: 307,200 bytes, one per pixel, rows top to bottom.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace talvex {

// pixels holds SCREEN_WIDTH x SCREEN_HEIGHT colour indices. Throws std::runtime_error naming the
// file when it cannot be written.
void writeSurfaceDump(const std::string& path, std::span<const uint8_t> pixels);

}  // namespace talvex
