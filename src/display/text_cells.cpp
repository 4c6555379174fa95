/*
 * Paints, inverts, scrolls and clears text cells directly in the surface's pixel array, and keeps
 * the character codes in textCells in step with what is drawn. Drawing, scrolling and clearing
 * update both arrays; the exclusive-or changes pixels alone, and forgetTextUnder changes codes
 * alone. Each operation that writes pixels ends by marking its rectangle as changed. Rows and
 * columns are turned into offsets without a range check.
 */
#include "display/text_cells.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "display/glyphs.h"

namespace talvex {
namespace {

uint8_t* rowStart(DisplaySurface& surface, int y) {
  return surface.pixels.data() + y * SCREEN_WIDTH;
}

uint8_t* textRowStart(DisplaySurface& surface, int row) {
  return surface.textCells.data() + (row - 1) * TEXT_COLUMNS;
}

static_assert(GLYPH_WIDTH == 8, "a glyph row is drawn as one 8-byte word");

// For each glyph row's bits, 0xFF in the byte of each dot (leftmost dot first in memory): a
// whole row of the cell is then one masked word rather than eight single pixels.
constexpr std::array<uint64_t, 256> dotMasks() {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int dx = 0; dx < GLYPH_WIDTH; ++dx) {
      if ((bits & (0x80 >> dx)) == 0) continue;
      // The leftmost dot must land at the lowest address, which is a word's low byte on a
      // little-endian machine and its high byte on a big-endian one.
      const int byteIndex = std::endian::native == std::endian::little ? dx : GLYPH_WIDTH - 1 - dx;
      masks[bits] |= uint64_t{0xFF} << (8 * byteIndex);
    }
  }
  return masks;
}
constexpr std::array<uint64_t, 256> DOT_MASKS = dotMasks();

}  // namespace

PixelRect cellRect(int row, int column) {
  return {(column - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT};
}

void drawGlyphCell(DisplaySurface& surface, int row, int column, uint8_t byte, uint8_t colour) {
  const PixelRect cell = cellRect(row, column);
  const auto& glyph = VGA_GLYPHS[byte];
  // Copies the colour into all eight bytes: 15 becomes 0x0F0F0F0F0F0F0F0F. Masking then leaves 0
  // wherever the glyph has no dot.
  const uint64_t ink = colour * uint64_t{0x0101010101010101};
  uint8_t* line = rowStart(surface, cell.y) + cell.x;
  for (int dy = 0; dy < GLYPH_HEIGHT; ++dy, line += SCREEN_WIDTH) {
    const uint64_t dots = DOT_MASKS[glyph[dy]] & ink;
    std::memcpy(line, &dots, sizeof dots);
  }
  *(textRowStart(surface, row) + column - 1) = byte;
  markChanged(surface, cell);
}

void xorCellBlock(DisplaySurface& surface, int row, int column, uint8_t colour, bool lowerHalf) {
  PixelRect block = cellRect(row, column);
  if (lowerHalf) {
    block.y += CELL_HEIGHT / 2;
    block.height = CELL_HEIGHT / 2;
  }
  for (int y = block.y; y < block.y + block.height; ++y) {
    uint8_t* line = rowStart(surface, y);
    // Colour 15 turns a pixel of 2 into 13, and a second pass turns it back into 2.
    for (int x = block.x; x < block.x + block.width; ++x) line[x] ^= colour;
  }
  markChanged(surface, block);
}

void scrollTextWindow(DisplaySurface& surface) {
  // Fast path: the window is whole screen rows, so one move shifts it.
  uint8_t* top = rowStart(surface, 0);
  const int movedBytes = (SCROLL_LAST_ROW - 1) * CELL_HEIGHT * SCREEN_WIDTH;
  // Source and destination overlap; a forward copy is valid because the destination starts first.
  std::copy(top + CELL_HEIGHT * SCREEN_WIDTH, top + CELL_HEIGHT * SCREEN_WIDTH + movedBytes, top);
  uint8_t* topText = textRowStart(surface, 1);
  std::copy(topText + TEXT_COLUMNS, textRowStart(surface, SCROLL_LAST_ROW + 1), topText);
  // Must follow the moves, since row 29 still holds the pixels and codes just copied to row 28.
  clearTextRows(surface, SCROLL_LAST_ROW, SCROLL_LAST_ROW);
  markChanged(surface, {0, 0, SCREEN_WIDTH, SCROLL_LAST_ROW * CELL_HEIGHT});
}

void clearTextRows(DisplaySurface& surface, int firstRow, int lastRow) {
  uint8_t* first = rowStart(surface, (firstRow - 1) * CELL_HEIGHT);
  // The end is exclusive: the start of the row after lastRow, or the end of the array for row 30.
  uint8_t* end = rowStart(surface, lastRow * CELL_HEIGHT);
  std::fill(first, end, uint8_t{0});
  std::fill(textRowStart(surface, firstRow), textRowStart(surface, lastRow + 1), uint8_t{0});
  markChanged(surface, {0, (firstRow - 1) * CELL_HEIGHT, SCREEN_WIDTH,
                        (lastRow - firstRow + 1) * CELL_HEIGHT});
}

void forgetTextUnder(DisplaySurface& surface, PixelRect rect) {
  // Whole cells only: the first column and row that start inside rect, up to the last that ends
  // inside it.
  const int firstColumn = (std::max(rect.x, 0) + CELL_WIDTH - 1) / CELL_WIDTH + 1;
  // Starts round up and ends round down. A rectangle with y 10 and height 30 gives row 2 for both;
  // one lying within a single cell gives a first above the last, so the loops do nothing.
  const int firstRow = (std::max(rect.y, 0) + CELL_HEIGHT - 1) / CELL_HEIGHT + 1;
  const int lastColumn = std::min(rect.x + rect.width, SCREEN_WIDTH) / CELL_WIDTH;
  const int lastRow = std::min(rect.y + rect.height, SCREEN_HEIGHT) / CELL_HEIGHT;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      *(textRowStart(surface, row) + column - 1) = 0;
    }
  }
}

}  // namespace talvex
