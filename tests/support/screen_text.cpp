/*
 * Recognises text on the surface by comparing pixels with the glyph table. rowText takes each
 * cell's dots from dotsOf, which uses cellColour to learn the one colour they may have, and looks
 * the pattern up in a map from glyph to character. The map is built on first use and shared by
 * later calls.
 */
#include "support/screen_text.h"

#include <array>
#include <map>

#include "display/glyphs.h"

namespace talvex {
namespace {

using CellDots = std::array<uint8_t, GLYPH_HEIGHT>;

// Printable ASCII first, so that shared glyphs (the blanks 0, 32 and 255, for one) read as it.
std::map<CellDots, char> buildGlyphLookup() {
  std::map<CellDots, char> lookup;
  // emplace leaves an existing key alone, so the second loop adds only glyphs that no printable
  // character has claimed.
  for (int b = 32; b < 127; ++b) lookup.emplace(VGA_GLYPHS[b], static_cast<char>(b));
  for (int b = 0; b < 256; ++b) lookup.emplace(VGA_GLYPHS[b], static_cast<char>(b));
  return lookup;
}

const std::map<CellDots, char>& glyphLookup() {
  static const std::map<CellDots, char> lookup = buildGlyphLookup();
  return lookup;
}

// The cell's dots as glyph rows, or nothing when they are not all of one colour.
std::optional<CellDots> dotsOf(const DisplaySurface& surface, int row, int column) {
  // Rows and columns count from 1: with glyphs of 8 x 16 pixels, row 2, column 3 starts at pixel
  // (16, 16).
  const int left = (column - 1) * GLYPH_WIDTH;
  const int top = (row - 1) * GLYPH_HEIGHT;
  // A blank cell has no colour, but then the loop skips every pixel and the dots stay zero, which
  // is the blank glyph and not a failure.
  const std::optional<uint8_t> colour = cellColour(surface, row, column);
  CellDots dots{};
  for (int dy = 0; dy < GLYPH_HEIGHT; ++dy) {
    for (int dx = 0; dx < GLYPH_WIDTH; ++dx) {
      const uint8_t pixel = surface.pixel(left + dx, top + dy);
      if (pixel == 0) continue;
      if (pixel != colour) return std::nullopt;
      // The leftmost pixel goes into the top bit, the bit order of the glyph table.
      dots[dy] = static_cast<uint8_t>(dots[dy] | (0x80 >> dx));
    }
  }
  return dots;
}

}  // namespace

std::string rowText(const DisplaySurface& surface, int row) {
  std::string text;
  for (int column = 1; column <= TEXT_COLUMNS; ++column) {
    const std::optional<CellDots> dots = dotsOf(surface, row, column);
    const auto found = dots ? glyphLookup().find(*dots) : glyphLookup().end();
    text += found == glyphLookup().end() ? '?' : found->second;
  }
  return text;
}

std::string rowText(const Display& display, int row) {
  return rowText(display.surface, row);
}

std::string trimmedRowText(const Display& display, int row) {
  std::string text = rowText(display, row);
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::optional<uint8_t> cellColour(const DisplaySurface& surface, int row, int column) {
  const int left = (column - 1) * GLYPH_WIDTH;
  const int top = (row - 1) * GLYPH_HEIGHT;
  for (int dy = 0; dy < GLYPH_HEIGHT; ++dy) {
    for (int dx = 0; dx < GLYPH_WIDTH; ++dx) {
      const uint8_t pixel = surface.pixel(left + dx, top + dy);
      if (pixel != 0) return pixel;
    }
  }
  return std::nullopt;
}

std::optional<uint8_t> cellColour(const Display& display, int row, int column) {
  return cellColour(display.surface, row, column);
}

}  // namespace talvex
