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

  std::size_t capacityBytes() const { return words.size() * 2; }
  // The buffer seen as bytes: byte 2i is the low half of word i. Index below capacityBytes().
  uint8_t byte(std::size_t index) const {
    return static_cast<uint8_t>(words[index / 2] >> (index % 2 * 8));
  }
  void setByte(std::size_t index, uint8_t value);
  // The header; 0 for a buffer too short to hold it.
  uint16_t width() const { return words.empty() ? 0 : words[0]; }
  uint16_t height() const { return words.size() < 2 ? 0 : words[1]; }
};

// Bytes of one plane of one row: ceil(width / 8).
constexpr std::size_t spriteRowBytes(std::size_t width) {
  return (width + 7) / 8;
}
// Bytes a sprite of this size takes, header included: 4 + height x 4 x ceil(width / 8).
constexpr std::size_t spriteBytes(std::size_t width, std::size_t height) {
  return 4 + height * 4 * spriteRowBytes(width);
}

enum class PutAction : uint8_t { Or = 0, And = 1, Inverse = 2, Copy = 3, Xor = 4 };

// Fills the buffer with the rectangle between the corners (in any order, both included), fill
// bits 0; pixels off the surface are stored as 0. lastPoint := (x2, y2). Error 5, with nothing
// written, when the buffer is too small for the rectangle.
void captureSprite(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                   SpriteBuffer& buffer);
// Combines the buffer's pixels onto the surface with its top-left pixel at (x, y), ignoring fill
// bits. lastPoint := (x, y). Error 5, with nothing changed, when the sprite would not lie wholly
// on the surface or the buffer is shorter than its header says.
void putSprite(Display& display, int16_t x, int16_t y, const SpriteBuffer& buffer,
               PutAction action);

}  // namespace talvex
