// Whole text cells on the surface: glyphs, the entry cursor block and the text window's scroll.
// Rows and columns count from 1 and must already lie on the screen (rows 1-30, columns 1-80).
#pragma once

#include <cstdint>

#include "display/surface.h"

namespace talvex {

constexpr int SCROLL_LAST_ROW = 29;  // rows 1-29 scroll; row 30 never does

PixelRect cellRect(int row, int column);

// Replaces the whole cell with the glyph of byte: its dots in colour, every other pixel colour 0.
// The cell's text becomes byte.
void drawGlyphCell(DisplaySurface& surface, int row, int column, uint8_t byte, uint8_t colour);

// Exclusive-or of colour into every pixel of the cell, or only of its lower eight pixel rows.
// Doing it twice restores the cell.
void xorCellBlock(DisplaySurface& surface, int row, int column, uint8_t colour, bool lowerHalf);

// Text rows 2-29 move up one row and row 29 becomes colour 0; row 30 is not touched. The text of
// the cells moves with them.
void scrollTextWindow(DisplaySurface& surface);

// Every pixel of text rows firstRow..lastRow becomes colour 0, and their cells hold no text.
void clearTextRows(DisplaySurface& surface, int firstRow, int lastRow);

// Graphics painted solidly over rect: the cells it covers completely hold no text any more
// (cells it only touches keep theirs). Pixels are not touched.
void forgetTextUnder(DisplaySurface& surface, PixelRect rect);

}  // namespace talvex
