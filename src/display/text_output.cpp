/*
 * Prints bytes at a cursor kept on the surface, acting on control codes as they come. printText
 * first tests whether the item fits the row and printCharacters does not; both then send each byte
 * through drawAtCursor and may finish with lineEnd. A glyph in column 80 leaves the cursor at 81,
 * and the wrap waits for the next byte or line end. setCursor can also reach row 30, from which
 * lineEnd returns to row 29.
 */
#include "display/text_output.h"

#include "display/text_cells.h"
#include "numbers/run_error.h"

namespace talvex {
namespace {

constexpr uint8_t WRAP_PENDING = TEXT_COLUMNS + 1;
constexpr int TAB_WIDTH = 8;

void homeCursor(DisplaySurface& surface) {
  surface.cursorRow = 1;
  surface.cursorColumn = 1;
}

void blankSurface(DisplaySurface& surface) {
  clearTextRows(surface, 1, TEXT_ROWS);
  homeCursor(surface);
  surface.lastPoint = {320, 240};
}

// Declared early because tabs draw their blanks through drawAtCursor, which itself calls
// performControl.
void drawAtCursor(Display& display, uint8_t byte);

// At the right edge of rows 29 and 30 the cursor stays put: moving it never scrolls.
void cursorRight(DisplaySurface& surface) {
  if (surface.cursorColumn < TEXT_COLUMNS) {
    ++surface.cursorColumn;
  } else if (surface.cursorRow < SCROLL_LAST_ROW) {
    ++surface.cursorRow;
    surface.cursorColumn = 1;
  }
}

// Column 1 leads to column 80 of the row above, except on rows 1 and 30, where the cursor stays.
void cursorLeft(DisplaySurface& surface) {
  if (surface.cursorColumn > 1) {
    --surface.cursorColumn;
  } else if (surface.cursorRow >= 2 && surface.cursorRow <= SCROLL_LAST_ROW) {
    --surface.cursorRow;
    surface.cursorColumn = TEXT_COLUMNS;
  }
}

// Tab stops fall after every eighth column; column 81 (the wrap pending) is the last of them.
void tabToNextStop(Display& display) {
  // Draws at least one blank, so a tab at column 9 goes on to 17. From column 78 it stops at 81
  // and leaves the wrap pending.
  do {
    drawAtCursor(display, ' ');
  } while ((display.surface.cursorColumn - 1) % TAB_WIDTH != 0);
}

// The action of a control code; false when byte is not one and is drawn as a glyph.
bool performControl(Display& display, uint8_t byte) {
  DisplaySurface& surface = display.surface;
  switch (byte) {
    case 7:
      display.platform.beep();
      return true;
    case 9:
      tabToNextStop(display);
      return true;
    case 10:
    // Both codes end a line, so a CR LF pair in the text ends two.
    case 13:
      lineEnd(display);
      return true;
    case 11:
      homeCursor(surface);
      return true;
    case 12:
      // Unlike blankSurface, this spares row 30 and lastPoint.
      clearTextRows(surface, 1, SCROLL_LAST_ROW);
      homeCursor(surface);
      return true;
    case 28:
      cursorRight(surface);
      return true;
    case 29:
      cursorLeft(surface);
      return true;
    case 30:
      if (surface.cursorRow >= 2 && surface.cursorRow <= SCROLL_LAST_ROW) --surface.cursorRow;
      return true;
    case 31:
      if (surface.cursorRow < SCROLL_LAST_ROW) ++surface.cursorRow;
      return true;
    default:
      return false;
  }
}

void drawAtCursor(Display& display, uint8_t byte) {
  DisplaySurface& surface = display.surface;
  // The pending wrap is settled before control codes too, so a line feed right after 80 characters
  // ends two lines.
  if (surface.cursorColumn == WRAP_PENDING) lineEnd(display);
  if (performControl(display, byte)) return;
  drawGlyphCell(surface, surface.cursorRow, surface.cursorColumn, byte, surface.foreground);
  ++surface.cursorColumn;
}

// An item that does not fit on the rest of the row starts on the next one, unless the row is
// still empty (then it wraps wherever it must).
void fitItem(Display& display, size_t length) {
  // At column 75 the room is 81 - 75 = 6: six bytes stay, seven move to the next row. Control
  // codes count towards the length.
  const int column = display.surface.cursorColumn;
  const auto room = static_cast<size_t>(WRAP_PENDING - column);
  if (length > 0 && column > 1 && length > room) lineEnd(display);
}

void drawCharacters(Display& display, std::string_view text) {
  for (char c : text) drawAtCursor(display, static_cast<uint8_t>(c));
}

}  // namespace

void selectGraphicsMode(Display& display) {
  blankSurface(display.surface);
  display.surface.foreground = 15;
}

void clearScreen(Display& display) {
  blankSurface(display.surface);
}

void setColor(Display& display, int16_t colour) {
  if (colour < 0 || colour >= COLOUR_COUNT) raiseError(ErrorCode::IllegalFunctionCall);
  display.surface.foreground = static_cast<uint8_t>(colour);
}

void setCursor(Display& display, int16_t row, int16_t column) {
  // Column 81 is refused, so a pending wrap cannot be set from here.
  if (row < 1 || row > TEXT_ROWS || column < 1 || column > TEXT_COLUMNS) {
    raiseError(ErrorCode::IllegalFunctionCall);
  }
  display.surface.cursorRow = static_cast<uint8_t>(row);
  display.surface.cursorColumn = static_cast<uint8_t>(column);
}

void printText(Display& display, std::string_view text, bool endLine) {
  fitItem(display, text.size());
  drawCharacters(display, text);
  // After a text that fills the row exactly, this replaces the pending wrap, so the cursor moves
  // down one row, not two.
  if (endLine) lineEnd(display);
}

void printCharacters(Display& display, std::string_view text, bool endLine) {
  drawCharacters(display, text);
  if (endLine) lineEnd(display);
}

void lineEnd(Display& display) {
  DisplaySurface& surface = display.surface;
  surface.cursorColumn = 1;
  if (surface.cursorRow >= SCROLL_LAST_ROW) {
    scrollTextWindow(surface);
    // Brings a cursor on row 30 back into the scrolling window.
    surface.cursorRow = SCROLL_LAST_ROW;
  } else {
    ++surface.cursorRow;
  }
}

}  // namespace talvex
