// Rectangles of pixels held as bit-planes, captured from and blitted onto the surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/display.h"

namespace talvex {

// Width, height, then for each row the four bit-planes of ceil(width / 8) bytes each, as 16-bit
// little-endian words. The vector's size is the buffer's capacity.
struct SpriteBuffer {
  explicit SpriteBuffer(std::size_t capacityWords = 0) : words(capacityWords, 0) {}
  std::vector<uint16_t> words;
};

enum class PutAction : uint8_t { Or = 0, And = 1, Inverse = 2, Copy = 3, Xor = 4 };

// Error 5 when the buffer is too small for the rectangle.
void captureSprite(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                   SpriteBuffer& buffer);
// Error 5 when the sprite would not lie wholly on the surface.
void putSprite(Display& display, int16_t x, int16_t y, const SpriteBuffer& buffer,
               PutAction action);

}  // namespace talvex
