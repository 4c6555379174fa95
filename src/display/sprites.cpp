/*
 * Converts between the surface's one-byte-per-pixel colours and buffers of four bit-planes.
 * Capture collects a row's bits plane by plane and stores them through setByte; drawing decodes a
 * row into a RowColours array and merges it into the surface by the chosen action. Both test sizes
 * before changing anything and find their bytes through rowOffset, so the layout must change for
 * both at once.
 */
#include "display/sprites.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "display/drawing_support.h"
#include "display/text_cells.h"

namespace talvex {
namespace {

constexpr std::size_t HEADER_BYTES = 4;
constexpr int PLANES = 4;
constexpr int LARGEST_SIDE = 0xFFFF;  // width and height are stored as 16-bit words

// The four planes of a row lie one after another. Width 10 needs 2 bytes a plane, so row 3 starts
// at 4 + 3 x 4 x 2 = 28.
std::size_t rowOffset(std::size_t row, std::size_t rowBytes) {
  return HEADER_BYTES + row * PLANES * rowBytes;
}

// The leftmost pixel of a byte is its high bit: pixel 0 gives 0x80, pixel 10 gives 0x20.
uint8_t bitMask(std::size_t pixel) {
  return static_cast<uint8_t>(0x80 >> (pixel % 8));
}

using RowColours = std::array<uint8_t, SCREEN_WIDTH>;

// SPREAD[b] holds the eight bits of b one per byte, the most significant bit in the first byte
// in memory: one plane byte becomes the 0/1 bits of eight pixels at once.
constexpr std::array<uint64_t, 256> SPREAD = [] {
  std::array<uint64_t, 256> table{};
  for (int value = 0; value < 256; ++value) {
    for (int bit = 0; bit < 8; ++bit) {
      if (value & (0x80 >> bit)) table[value] |= uint64_t{1} << (8 * bit);
    }
  }
  return table;
}();
static_assert(std::endian::native == std::endian::little, "SPREAD lays pixels out little-endian");

// The colour indices of one row of the buffer, the fill bits after the last pixel left out.
void decodeRow(const SpriteBuffer& buffer, std::size_t row, std::size_t width,
               RowColours& colours) {
  const std::size_t rowBytes = spriteRowBytes(width);
  const std::size_t offset = rowOffset(row, rowBytes);
  for (std::size_t column = 0; column < rowBytes; ++column) {
    uint64_t eight = 0;
    for (int plane = 0; plane < PLANES; ++plane) {
      // SPREAD bytes are 0 or 1, so shifting by at most 3 keeps each bit inside its own pixel's
      // byte. Plane 0 supplies the lowest bit of the colour.
      eight |= SPREAD[buffer.byte(offset + plane * rowBytes + column)] << plane;
    }
    // The last byte column may be partly fill: width 10 copies 8 pixels, then 2.
    const std::size_t count = std::min<std::size_t>(8, width - column * 8);
    std::memcpy(&colours[column * 8], &eight, count);
  }
}

void combineRow(uint8_t* target, const RowColours& source, std::size_t width, PutAction action) {
  switch (action) {
    case PutAction::Or:
      for (std::size_t i = 0; i < width; ++i) target[i] |= source[i];
      return;
    case PutAction::And:
      for (std::size_t i = 0; i < width; ++i) target[i] &= source[i];
      return;
    case PutAction::Inverse:
      // The target's old colour plays no part: source colour 5 is written as 15 - 5 = 10.
      for (std::size_t i = 0; i < width; ++i) target[i] = COLOUR_COUNT - 1 - source[i];
      return;
    case PutAction::Copy:
      for (std::size_t i = 0; i < width; ++i) target[i] = source[i];
      return;
    case PutAction::Xor:
      for (std::size_t i = 0; i < width; ++i) target[i] ^= source[i];
      return;
  }
}

}  // namespace

void SpriteBuffer::setByte(std::size_t index, uint8_t value) {
  uint16_t& word = words[index / 2];
  const int shift = static_cast<int>(index % 2 * 8);
  // Clears only the addressed half before inserting, so the neighbouring byte survives. Index 5 is
  // the high half of word 2.
  word = static_cast<uint16_t>((word & ~(0xFF << shift)) | (value << shift));
}

void captureSprite(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                   SpriteBuffer& buffer) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  // Computed in int, because corners at -32768 and 32767 give 65536, which neither an int16_t nor
  // the header word can hold.
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  if (width > LARGEST_SIDE || height > LARGEST_SIDE ||
      buffer.capacityBytes() < spriteBytes(width, height)) {
    raiseError(ErrorCode::IllegalFunctionCall);
  }

  const DisplaySurface& surface = display.surface;
  const std::size_t rowBytes = spriteRowBytes(width);
  const std::optional<ClipBox> visible = clipToSurface(x1, y1, x2, y2);
  buffer.words[0] = static_cast<uint16_t>(width);
  buffer.words[1] = static_cast<uint16_t>(height);
  std::vector<uint8_t> planeBytes(PLANES * rowBytes);
  for (int row = 0; row < height; ++row) {
    // The planes are only ever OR-ed into and pixels off the surface are skipped, so bits of the
    // previous row would otherwise remain.
    std::fill(planeBytes.begin(), planeBytes.end(), uint8_t{0});
    const int y = top + row;
    if (visible && y >= visible->top && y <= visible->bottom) {
      for (int x = visible->left; x <= visible->right; ++x) {
        // Counted from the unclipped left edge, so visible pixels keep their place: with left at
        // -3, screen column 0 is pixel 3.
        const std::size_t pixel = x - left;
        const uint8_t colour = surface.pixel(x, y);
        for (int plane = 0; plane < PLANES; ++plane) {
          if ((colour >> plane) & 1) planeBytes[plane * rowBytes + pixel / 8] |= bitMask(pixel);
        }
      }
    }
    const std::size_t offset = rowOffset(row, rowBytes);
    for (std::size_t i = 0; i < planeBytes.size(); ++i) buffer.setByte(offset + i, planeBytes[i]);
  }
  display.surface.lastPoint = {x2, y2};
}

void putSprite(Display& display, int16_t x, int16_t y, const SpriteBuffer& buffer,
               PutAction action) {
  const int width = buffer.width();
  const int height = buffer.height();
  // An empty buffer reads as 0 x 0 but still needs the 4 header bytes, so it is refused here.
  if (buffer.capacityBytes() < spriteBytes(width, height)) {
    raiseError(ErrorCode::IllegalFunctionCall);
  }
  // A sprite is drawn whole or not at all.
  if (x < SURFACE_BOX.left || y < SURFACE_BOX.top || x + width - 1 > SURFACE_BOX.right ||
      y + height - 1 > SURFACE_BOX.bottom) {
    raiseError(ErrorCode::IllegalFunctionCall);
  }

  DisplaySurface& surface = display.surface;
  // Holds one screen row at most; decodeRow does not check this, so the bounds test above must
  // come first.
  RowColours source;
  for (int row = 0; row < height; ++row) {
    decodeRow(buffer, row, width, source);
    combineRow(&surface.pixels[(y + row) * SCREEN_WIDTH + x], source, width, action);
  }
  // Copy and Inverse replace every pixel: text beneath them is gone.
  if (action == PutAction::Copy || action == PutAction::Inverse) {
    forgetTextUnder(surface, {x, y, width, height});
  }
  markChanged(surface, {x, y, width, height});
  surface.lastPoint = {x, y};
}

}  // namespace talvex
