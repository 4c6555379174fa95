/*
 * Prints text onto a display's surface and checks the pixels, the cursor and the changed
 * rectangles that result. Rows run from 1 to 30 and columns from 1 to 80, each cell being 8 x 16
 * pixels; column 81 means that the row is full and the wrap waits for the next character.
 * Scrolling and the form feed work on rows 1-29 and leave row 30 alone. Glyphs are compared with
 * the font file itself, while whole rows are read back as text.
 */
#include "display/text_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "psf_reader.h"
#include "support/pixel_grid.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

// The glyphs as the font file holds them, read apart from the table the build generated.
const font::GlyphRows& fontGlyphs() {
  // The file is read on the first call only, and the static table keeps the returned reference
  // valid for later calls.
  static const font::GlyphRows glyphs = font::readPsfGlyphs(TALVEX_FONT_PSF);
  return glyphs;
}

// Whether the cell is the font file's glyph for byte: dots in colour, all else colour 0.
::testing::AssertionResult cellShowsGlyph(const DisplaySurface& surface, int row, int column,
                                          uint8_t byte, uint8_t colour) {
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      // The top bit of a glyph byte is the leftmost dot, so 0xC0 would light dx 0 and 1.
      const bool dot = (fontGlyphs()[byte][dy] & (0x80 >> dx)) != 0;
      // Cells count from 1 and pixels from 0: row 3, column 5 starts at x 32, y 32.
      const int x = (column - 1) * 8 + dx, y = (row - 1) * 16 + dy;
      const uint8_t want = dot ? colour : 0;
      if (surface.pixel(x, y) != want) {
        return ::testing::AssertionFailure()
               << "byte " << int{byte} << " at row " << row << " column " << column << ": pixel ("
               << x << ", " << y << ") is " << int{surface.pixel(x, y)} << ", not " << int{want};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Only the pixels change; the cursor, the colour and the last point stay as they were.
void fillSurface(DisplaySurface& surface, uint8_t colour) {
  surface.pixels.fill(colour);
}

class TextOutput : public ::testing::Test {
 protected:
  void SetUp() override { selectGraphicsMode(display); }

  void expectCursor(int row, int column) {
    EXPECT_EQ(display.surface.cursorRow, row);
    EXPECT_EQ(display.surface.cursorColumn, column);
  }

  // Row r (1-30) showing its own letter, 'A' for row 1, across the whole row.
  void letterEveryRow() {
    for (int row = 1; row <= TEXT_ROWS; ++row) {
      // Eighty characters leave the wrap pending at column 81, and setting the cursor drops it
      // before the next row. Printing with a line end instead would scroll the screen at row 29.
      // The letters run past Z, so rows 27-30 show [, \, ] and ^.
      setCursor(display, static_cast<int16_t>(row), 1);
      printText(display, std::string(80, static_cast<char>('A' + row - 1)), false);
    }
  }

  // Members are built in order of declaration, and the display takes the platform in its
  // constructor, so the platform has to come first.
  VirtualPlatform platform;
  Display display{platform};
};

TEST_F(TextOutput, SelectGraphicsModeStartsABlankWhiteSurface) {
  // Every value checked below is first moved away from its default, so that a reset which misses
  // one of them shows.
  fillSurface(display.surface, 9);
  display.surface.foreground = 3;
  display.surface.cursorRow = 7;
  display.surface.cursorColumn = 44;
  display.surface.lastPoint = {5, 6};
  selectGraphicsMode(display);
  EXPECT_EQ(std::count(display.surface.pixels.begin(), display.surface.pixels.end(), 0),
            SCREEN_WIDTH * SCREEN_HEIGHT);
  EXPECT_EQ(display.surface.foreground, 15);
  expectCursor(1, 1);
  // The last point goes to the middle of the 640 x 480 surface.
  EXPECT_EQ(display.surface.lastPoint, (Point{320, 240}));
}

TEST_F(TextOutput, ClearScreenBlanksAllThirtyRowsAndKeepsTheForeground) {
  fillSurface(display.surface, 9);
  setColor(display, 14);
  setCursor(display, 30, 80);
  display.surface.lastPoint = {5, 6};
  clearScreen(display);
  EXPECT_EQ(std::count(display.surface.pixels.begin(), display.surface.pixels.end(), 0),
            SCREEN_WIDTH * SCREEN_HEIGHT);
  // This is the difference from selecting the mode, which puts the foreground back to 15.
  EXPECT_EQ(display.surface.foreground, 14);
  expectCursor(1, 1);
  EXPECT_EQ(display.surface.lastPoint, (Point{320, 240}));
}

TEST_F(TextOutput, ThreeLettersInColourTenFillTheirCellsAndEndTheLine) {
  fillSurface(display.surface, 0);
  setColor(display, 10);
  printText(display, "TAX", true);
  EXPECT_TRUE(cellShowsGlyph(display.surface, 1, 1, 'T', 10));
  EXPECT_TRUE(cellShowsGlyph(display.surface, 1, 2, 'A', 10));
  EXPECT_TRUE(cellShowsGlyph(display.surface, 1, 3, 'X', 10));
  EXPECT_EQ(trimmedRowText(display, 1), "TAX");
  expectCursor(2, 1);
}

TEST_F(TextOutput, EveryPrintableByteShowsTheFontFilesGlyph) {
  // These ten bytes act on the cursor or the beeper instead of drawing, which leaves 246 bytes to
  // compare. Byte 0 is among them, which a std::string can hold.
  const std::string controls = {7, 9, 10, 11, 12, 13, 28, 29, 30, 31};
  std::string line;
  for (int b = 0; b < 256; ++b) {
    if (controls.find(static_cast<char>(b)) == std::string::npos) line += static_cast<char>(b);
  }
  fillSurface(display.surface, 6);  // every cell must be replaced whole
  setColor(display, 13);
  printText(display, line, false);
  for (size_t i = 0; i < line.size(); ++i) {
    // The line fills rows 1-3 and six cells of row 4; index 80, for example, is row 2, column 1.
    const int row = static_cast<int>(i) / 80 + 1, column = static_cast<int>(i) % 80 + 1;
    EXPECT_TRUE(cellShowsGlyph(display.surface, row, column, static_cast<uint8_t>(line[i]), 13));
  }
  EXPECT_EQ(platform.beepCount(), 0);
}

TEST_F(TextOutput, AnItemThatDoesNotFitTheRestOfTheRowStartsOnTheNext) {
  struct Case {
    int column;
    std::string text;
    int startRow, startColumn, endRow, endColumn;
  };
  const std::vector<Case> cases = {
      {75, "1234567", 6, 1, 6, 8},            // 6 cells left for 7
      {74, "1234567", 5, 74, 5, 81},          // fits exactly: the wrap stays pending
      {1, std::string(85, 'w'), 5, 1, 6, 6},  // longer than a row: wraps where it must
      {80, "", 5, 80, 5, 80},                 // nothing to fit
  };
  for (const Case& c : cases) {
    // A blank screen for each case keeps text from an earlier one out of the row checks.
    selectGraphicsMode(display);
    setCursor(display, 5, static_cast<int16_t>(c.column));
    printText(display, c.text, false);
    SCOPED_TRACE("column " + std::to_string(c.column) + " text " + c.text);
    expectCursor(c.endRow, c.endColumn);
    if (c.text.empty()) continue;
    EXPECT_EQ(rowText(display, c.startRow).substr(c.startColumn - 1, 1), c.text.substr(0, 1));
    if (c.startRow == 6) {
      // An item moved to the next row must leave no part of itself behind on row 5.
      EXPECT_EQ(trimmedRowText(display, 5), "");
    }
  }
}

TEST_F(TextOutput, EightyCharactersAndALineEndLeaveNoBlankRow) {
  printText(display, std::string(80, 'x'), true);
  // The line end uses up the pending wrap, so the cursor goes to row 2 and not to row 3.
  expectCursor(2, 1);
  printText(display, "next", false);
  EXPECT_EQ(rowText(display, 1), std::string(80, 'x'));
  EXPECT_EQ(trimmedRowText(display, 2), "next");
}

TEST_F(TextOutput, TheWrapIsDeferredToTheNextCharacter) {
  printText(display, std::string(80, 'x'), false);
  expectCursor(1, 81);
  printCharacters(display, "ab", false);  // no fit test, yet the pending wrap is taken
  EXPECT_EQ(trimmedRowText(display, 2), "ab");
  expectCursor(2, 3);
}

TEST_F(TextOutput, ALineEndOnRow29Or30ScrollsRowsOneTo29AndKeepsRow30) {
  for (int row : {29, 30}) {
    SCOPED_TRACE("line end on row " + std::to_string(row));
    letterEveryRow();
    // Row 30 begins at y 29 x 16 = 464. It is kept as pixels, so a change of colour would show as
    // well as a change of letter.
    const std::vector<std::string> row30 = renderGrid(display.surface, 0, 464, 640, 16);
    setCursor(display, static_cast<int16_t>(row), 40);
    lineEnd(display);
    // Even a line end on row 30 leaves the cursor on row 29, the row that the scroll has just
    // emptied.
    expectCursor(29, 1);
    for (int r = 1; r <= 28; ++r) {
      // Row r now holds the letter of row r + 1, so row 1 shows B.
      EXPECT_EQ(rowText(display, r), std::string(80, static_cast<char>('A' + r))) << r;
    }
    EXPECT_EQ(rowText(display, 29), std::string(80, ' '));
    EXPECT_EQ(renderGrid(display.surface, 0, 464, 640, 16), row30);
  }
}

TEST_F(TextOutput, ALineEndAboveRow29OnlyMovesDown) {
  letterEveryRow();
  setCursor(display, 28, 17);
  lineEnd(display);
  expectCursor(29, 1);
  // Row 1 still shows its A, so moving from row 28 to row 29 did not scroll.
  EXPECT_EQ(rowText(display, 1), std::string(80, 'A'));
}

TEST_F(TextOutput, TextOverAFilledBoxErasesItsCellsAroundTheGlyphs) {
  // The picture below relies on the font's upper half block having seven rows of dots.
  const std::array<uint8_t, 16> upperHalf = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // The array names seven rows and the language sets the other nine to zero. The assertion stops
  // the test here if the font differs, since the picture would then be wrong.
  ASSERT_EQ(fontGlyphs()[0xDF], upperHalf);
  // The box reaches four pixels beyond the cell on every side, so drawing outside the cell would
  // show.
  for (int y = 12; y <= 35; ++y) {
    for (int x = 4; x <= 19; ++x) putPixelUnchecked(display.surface, x, y, 4);
  }
  setColor(display, 14);
  setCursor(display, 2, 2);  // the cell x 8-15, y 16-31
  printText(display, "\xDF", false);
  const std::vector<std::string> expected = {
      // clang-format off
      "....................",  // y 10
      "....................",
      "..4444444444444444..",  // y 12: the box
      "..4444444444444444..",
      "..4444444444444444..",
      "..4444444444444444..",
      "..4444eeeeeeee4444..",  // y 16: the cell
      "..4444eeeeeeee4444..",
      "..4444eeeeeeee4444..",
      "..4444eeeeeeee4444..",
      "..4444eeeeeeee4444..",
      "..4444eeeeeeee4444..",
      "..4444eeeeeeee4444..",
      "..4444........4444..",
      "..4444........4444..",
      "..4444........4444..",
      "..4444........4444..",
      "..4444........4444..",
      "..4444........4444..",
      "..4444........4444..",
      "..4444........4444..",
      "..4444........4444..",  // y 31: the cell's last row
      "..4444444444444444..",
      "..4444444444444444..",
      "..4444444444444444..",
      "..4444444444444444..",
      "....................",
      "....................",  // y 37
      // clang-format on
  };
  // The grid starts at x 2, y 10, so its third character is the box's left edge at x 4. The cell's
  // nine rows without dots, y 23-31, must be colour 0 and not the box's 4.
  EXPECT_TRUE(surfaceShows(display.surface, 2, 10, expected));
}

TEST_F(TextOutput, ControlCodesMoveTheCursorInsteadOfDrawing) {
  struct Case {
    const char* what;
    int row, column;
    char code;
    int wantRow, wantColumn;
  };
  // Tab stops lie at columns 1, 9, 17 and so on, and a tab always moves, even from a stop. Left
  // and right cross row ends inside rows 1-29 but stop at the ends of that area, and on row 30
  // none of the arrows leaves the row.
  const std::vector<Case> cases = {
      {"beep", 5, 10, 7, 5, 10},
      {"tab from 1", 5, 1, 9, 5, 9},
      {"tab just before a stop", 5, 8, 9, 5, 9},
      {"tab on a stop", 5, 9, 9, 5, 17},
      {"tab from 80", 5, 80, 9, 5, 81},
      {"line feed", 5, 10, 10, 6, 1},
      {"carriage return", 5, 10, 13, 6, 1},
      {"home", 5, 10, 11, 1, 1},
      {"right", 5, 10, 28, 5, 11},
      {"right at 80", 5, 80, 28, 6, 1},
      {"right at 80 on 28", 28, 80, 28, 29, 1},
      {"right at 80 on 29", 29, 80, 28, 29, 80},
      {"right at 80 on 30", 30, 80, 28, 30, 80},
      {"left", 5, 10, 29, 5, 9},
      {"left at 1", 5, 1, 29, 4, 80},
      {"left at 1 on 1", 1, 1, 29, 1, 1},
      {"left at 1 on 30", 30, 1, 29, 30, 1},
      {"up", 5, 10, 30, 4, 10},
      {"up on 1", 1, 10, 30, 1, 10},
      {"up on 30", 30, 10, 30, 30, 10},
      {"down", 5, 10, 31, 6, 10},
      {"down on 29", 29, 10, 31, 29, 10},
      {"down on 30", 30, 10, 31, 30, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With a letter in every cell, any cell that a code erases reads as a space.
    letterEveryRow();
    setCursor(display, static_cast<int16_t>(c.row), static_cast<int16_t>(c.column));
    printCharacters(display, std::string(1, c.code), false);
    expectCursor(c.wantRow, c.wantColumn);
    const bool tab = c.code == 9;
    // Only a tab writes cells, one blank for each column it passes: from 8 to 9 is one blank, from
    // 1 to 9 eight.
    const int blanks = tab ? c.wantColumn - c.column : 0;
    const std::string row = rowText(display, c.row);
    EXPECT_EQ(row.substr(c.column - 1, blanks), std::string(blanks, ' '));
    // The first space must be where the tab began; for the other codes the row must hold no space
    // at all.
    EXPECT_EQ(row.find(' '), blanks ? c.column - 1 : std::string::npos) << row;
  }
}

TEST_F(TextOutput, BellSoundsTheBeep) {
  printText(display, "a\ab\a", false);
  // Each bell sounds once and takes no cell, so the letters end up side by side.
  EXPECT_EQ(platform.beepCount(), 2);
  EXPECT_EQ(trimmedRowText(display, 1), "ab");
}

TEST_F(TextOutput, FormFeedBlanksRowsOneTo29AndHomesTheCursor) {
  letterEveryRow();
  setCursor(display, 12, 30);
  printCharacters(display, "\f", false);
  expectCursor(1, 1);
  for (int r = 1; r <= 29; ++r) EXPECT_EQ(trimmedRowText(display, r), "") << r;
  // Row 30 keeps its letter, whereas clearing the screen blanks all thirty rows.
  EXPECT_EQ(rowText(display, 30), std::string(80, 'A' + 29));
}

TEST_F(TextOutput, AControlCodeAfterAFullRowTakesThePendingWrapFirst) {
  setCursor(display, 5, 1);
  printText(display, std::string(80, 'x'), false);
  printCharacters(display, "\x1e", false);  // up: from row 6, where the wrap took it
  // Row 5 is full, so the wrap goes to row 6, column 1, and the up code then returns to row 5.
  // Without the wrap, the cursor would have gone up to row 4.
  expectCursor(5, 1);
}

TEST_F(TextOutput, OutOfRangeCursorAndColourAreIllegalFunctionCalls) {
  // Valid values are set first so that the checks after the loops can tell whether a refused call
  // changed them.
  setCursor(display, 7, 9);
  setColor(display, 3);
  // Each bound is passed by one. Column 81 is refused here even though printing can leave the
  // cursor there.
  const std::vector<std::pair<int16_t, int16_t>> badCursors = {
      {0, 1}, {31, 1}, {1, 0}, {1, 81}, {-1, -1}};
  for (const auto& [row, column] : badCursors) {
    try {
      setCursor(display, row, column);
      // Reached only if no error was raised; it records the failure without throwing, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error for row " << row << " column " << column;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), ErrorCode::IllegalFunctionCall);
    }
  }
  for (int16_t colour : {-1, 16}) {
    try {
      setColor(display, colour);
      ADD_FAILURE() << "no error for colour " << colour;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), ErrorCode::IllegalFunctionCall);
    }
  }
  expectCursor(7, 9);
  EXPECT_EQ(display.surface.foreground, 3);
  // The largest row and column and the smallest colour are still accepted.
  setCursor(display, 30, 80);
  setColor(display, 0);
  expectCursor(30, 80);
  EXPECT_EQ(display.surface.foreground, 0);
}

TEST_F(TextOutput, PrintedCellsAreMarkedChanged) {
  // Selecting the mode may already have marked areas, so the list is emptied to leave only the
  // print's own mark.
  display.surface.changed.clear();
  setCursor(display, 3, 5);
  printText(display, "ab", false);
  ASSERT_EQ(display.surface.changed.rects().size(), 1u);
  // Column 5 starts at x 4 x 8 = 32 and row 3 at y 2 x 16 = 32. The two neighbouring cells share
  // one rectangle 16 pixels wide.
  EXPECT_EQ(display.surface.changed.rects()[0], (PixelRect{32, 32, 16, 16}));
}

}  // namespace
}  // namespace talvex
