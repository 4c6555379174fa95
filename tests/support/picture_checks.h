// Reading sprites and screen areas back, and a program to draw on, for the picture tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/glyphs.h"
#include "display/text_output.h"
#include "platform/virtual/virtual_platform.h"
#include "state/program.h"

namespace talvex::testing {

inline int spriteWidth(const SpriteBuffer& sprite) {
  return sprite.words[0];
}
inline int spriteHeight(const SpriteBuffer& sprite) {
  return sprite.words[1];
}

// The colour of pixel (x, y) of a sprite, read from its bit-planes as laid out in memory: the
// words as little-endian bytes, each row four planes of ceil(width / 8) bytes, the leftmost pixel
// in the top bit.
inline uint8_t spritePixel(const SpriteBuffer& sprite, int x, int y) {
  const int bytesPerPlane = (spriteWidth(sprite) + 7) / 8;
  auto byteAt = [&](int index) { return (sprite.words[index / 2] >> (8 * (index % 2))) & 0xFF; };
  uint8_t colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const int index = 4 + (y * 4 + plane) * bytesPerPlane + x / 8;
    if ((byteAt(index) >> (7 - x % 8)) & 1) colour |= static_cast<uint8_t>(1 << plane);
  }
  return colour;
}

// The sprite's pixels from (left, top) on, as a grid of rows with one hex digit per colour ('.'
// for 0), so that a mismatch shows as a picture.
inline std::vector<std::string> spriteGrid(const SpriteBuffer& sprite, int left, int top, int width,
                                           int height) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      const uint8_t colour = spritePixel(sprite, x, y);
      row += colour == 0 ? '.' : "0123456789abcdef"[colour];
    }
    rows.push_back(row);
  }
  return rows;
}

// A program on the virtual platform with the surface selected, as start-up leaves it.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() { selectGraphicsMode(display); }

  uint8_t pixel(int x, int y) const { return display.surface.pixel(x, y); }
  void fillScreen(uint8_t colour) { display.surface.pixels.fill(colour); }
  std::vector<uint8_t> screen() const {
    return {display.surface.pixels.begin(), display.surface.pixels.end()};
  }

  VirtualPlatform platform;
  Program program{platform};
  Display& display = program.display;
};

// Every pixel of the rectangle x1-x2, y1-y2 (both included) has the colour.
inline ::testing::AssertionResult rectHasColour(const DisplaySurface& surface, int x1, int y1,
                                                int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (surface.pixel(x, y) != colour) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int{surface.pixel(x, y)} << ", expected " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The glyph of the character with its top-left pixel at (left, top): its dots in the colour,
// the rest of its 8 x 16 pixels black.
inline ::testing::AssertionResult glyphAt(const DisplaySurface& surface, int left, int top,
                                          char character, int colour) {
  const auto& glyph = VGA_GLYPHS[static_cast<uint8_t>(character)];
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      const int expected = (glyph[y] >> (7 - x)) & 1 ? colour : 0;
      if (surface.pixel(left + x, top + y) != expected) {
        return ::testing::AssertionFailure()
               << "'" << character << "' at (" << left << ", " << top << "): pixel (" << left + x
               << ", " << top + y << ") is " << int{surface.pixel(left + x, top + y)}
               << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace talvex::testing
