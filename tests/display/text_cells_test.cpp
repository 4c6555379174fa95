#include "display/text_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/drawing.h"
#include "display/print_number.h"
#include "display/sprites.h"
#include "display/text_output.h"
#include "platform/virtual/virtual_platform.h"
#include "support/display_fixture.h"

namespace talvex {
namespace {

// The record of the characters printed into the cells, beside the pixels (which it must never
// change).
class TextCellRecord : public DisplayFixture {
 protected:
  void SetUp() override { selectGraphicsMode(display); }

  // The recorded characters of a row, 0 shown as '.', so that a row reads like the screen.
  std::string recordedRow(int row) const {
    std::string text;
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
      const uint8_t code = surface.textAt(row, column);
      text += code == 0 ? '.' : static_cast<char>(code);
    }
    return text;
  }
  std::string recordedStart(int row, size_t length) const {
    return recordedRow(row).substr(0, length);
  }
  // Row r shows its own letter across the row, 'A' for row 1.
  void letterEveryRow() {
    for (int row = 1; row <= TEXT_ROWS; ++row) {
      setCursor(display, static_cast<int16_t>(row), 1);
      printText(display, std::string(80, static_cast<char>('A' + row - 1)), false);
    }
  }
};

TEST_F(TextCellRecord, PrintingRecordsEachCharacterWhereItLands) {
  setCursor(display, 3, 78);
  printText(display, "ab", false);
  printCharacters(display, "cd", false);  // the wrap is deferred, so "d" lands on row 4
  EXPECT_EQ(recordedRow(3).substr(76), ".abc");
  EXPECT_EQ(recordedStart(4, 3), "d..");
  printNumber(display, int16_t{7}, false);  // a blank, the digit, a blank: all three recorded
  EXPECT_EQ(recordedStart(4, 5), "d 7 .");
  EXPECT_EQ(surface.textAt(1, 1), 0);
}

TEST_F(TextCellRecord, ControlCodesThatMoveTheCursorRecordNothing) {
  printText(display, std::string("x\x1Cy\x1Dz\tw"), false);  // right, left, tab
  EXPECT_EQ(recordedStart(1, 10), "x.z     w.");
}

TEST_F(TextCellRecord, AScrollMovesTheTextWithThePixelsAndLeavesRowThirtyAlone) {
  letterEveryRow();
  setCursor(display, 29, 1);
  lineEnd(display);
  EXPECT_EQ(recordedRow(1), std::string(80, 'B'));
  EXPECT_EQ(recordedRow(28), std::string(80, static_cast<char>('A' + 28)));  // row 29's, moved up
  EXPECT_EQ(recordedRow(29), std::string(80, '.'));
  EXPECT_EQ(recordedRow(30), std::string(80, static_cast<char>('A' + 29)));
}

TEST_F(TextCellRecord, ClearingForgetsTheTextOfTheRowsItClears) {
  struct Case {
    std::string name;
    std::string printed;  // printed after the letters, at row 1 column 1
    int firstKeptRow;     // rows from here on keep their letters
  };
  const std::vector<Case> cases = {
      {"form feed clears rows 1-29", "\x0C", 30},
      {"clear screen clears all 30", "", 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    letterEveryRow();
    setCursor(display, 1, 1);
    if (c.printed.empty()) {
      clearScreen(display);
    } else {
      printText(display, c.printed, false);
    }
    for (int row = 1; row <= TEXT_ROWS; ++row) {
      const char want = row >= c.firstKeptRow ? static_cast<char>('A' + row - 1) : '.';
      EXPECT_EQ(recordedRow(row), std::string(80, want)) << "row " << row;
    }
  }
}

TEST_F(TextCellRecord, AFilledBoxForgetsTheCellsItCoversWhollyAndKeepsTheRest) {
  struct Case {
    std::string name;
    int16_t x1, y1, x2, y2;
    std::string row2, row3;  // the first 8 cells of rows 2 and 3 afterwards
  };
  const std::vector<Case> cases = {
      // Cells 2-3 of rows 2-3 are covered exactly.
      {"whole cells", 8, 16, 23, 47, "B..BBBBB", "C..CCCCC"},
      // One pixel short on every side: no cell is covered wholly.
      {"short of every cell", 9, 17, 22, 46, "BBBBBBBB", "CCCCCCCC"},
      // Corners given the other way round, reaching past the left edge of the screen.
      {"reversed, clipped", 23, 47, -5, 16, "...BBBBB", "...CCCCC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    letterEveryRow();
    drawBox(display, c.x1, c.y1, c.x2, c.y2, 4, true);
    EXPECT_EQ(recordedStart(2, 8), c.row2);
    EXPECT_EQ(recordedStart(3, 8), c.row3);
    EXPECT_EQ(recordedStart(1, 8), "AAAAAAAA");
    EXPECT_EQ(recordedStart(4, 8), "DDDDDDDD");
  }
}

TEST_F(TextCellRecord, ASpriteForgetsTheTextOnlyWhereItReplacesWholeCells) {
  struct Case {
    PutAction action;
    std::string row2;  // the first 6 cells of row 2 after a 16 x 16 sprite at (8, 16)
  };
  const std::vector<Case> cases = {
      {PutAction::Copy, "B..BBB"}, {PutAction::Inverse, "B..BBB"}, {PutAction::Xor, "BBBBBB"},
      {PutAction::Or, "BBBBBB"},   {PutAction::And, "BBBBBB"},
  };
  SpriteBuffer sprite(spriteBytes(16, 16) / 2 + 2);
  captureSprite(display, 100, 100, 115, 115, sprite);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    letterEveryRow();
    putSprite(display, 8, 16, sprite, c.action);
    EXPECT_EQ(recordedStart(2, 6), c.row2);
    EXPECT_EQ(recordedStart(3, 6), "CCCCCC");
  }
}

TEST_F(TextCellRecord, AnOutlineOrALineKeepsTheText) {
  letterEveryRow();
  drawBox(display, 0, 0, 639, 479, 4, false);
  drawLine(display, 0, 0, 639, 479, 2);
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    EXPECT_EQ(recordedRow(row), std::string(80, static_cast<char>('A' + row - 1)));
  }
}

TEST_F(TextCellRecord, ForgettingTextLeavesThePixelsAsTheyAre) {
  letterEveryRow();
  const auto before = surface.pixels;
  forgetTextUnder(surface, {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
  EXPECT_EQ(surface.pixels, before);
  EXPECT_EQ(recordedRow(15), std::string(80, '.'));
}

// A platform that keeps the text of every frame it is handed.
class TextKeepingPlatform : public VirtualPlatform {
 public:
  void present(const FrameView& frame) override {
    VirtualPlatform::present(frame);
    lastText.assign(frame.textCells.begin(), frame.textCells.end());
  }
  std::vector<uint8_t> lastText;
};

TEST(TextCellHandOff, EveryFrameCarriesTheTextOfTheWholeScreen) {
  TextKeepingPlatform platform;
  Display display{platform};
  selectGraphicsMode(display);
  setCursor(display, 30, 78);
  printText(display, "end", false);
  presentChanges(display);
  ASSERT_EQ(platform.lastText.size(), static_cast<size_t>(TEXT_ROWS * TEXT_COLUMNS));
  EXPECT_EQ(std::string(platform.lastText.end() - 3, platform.lastText.end()), "end");
  EXPECT_EQ(std::count(platform.lastText.begin(), platform.lastText.end(), 0),
            TEXT_ROWS * TEXT_COLUMNS - 3);
}

}  // namespace
}  // namespace talvex
