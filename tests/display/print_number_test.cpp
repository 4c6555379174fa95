/*
 * Prints numbers and pictures onto a virtual screen, then reads back the row text and the cursor.
 * The last argument of a print call ends the line: with true the cursor goes to column 1 of the
 * next row, with false it stays behind the last cell printed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/print_number.h"
#include "display/text_output.h"
#include "platform/virtual/virtual_platform.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

class PrintNumber : public ::testing::Test {
 protected:
  void SetUp() override { selectGraphicsMode(display); }

  void expectCursor(int row, int column) {
    EXPECT_EQ(display.surface.cursorRow, row);
    EXPECT_EQ(display.surface.cursorColumn, column);
  }

  // Must come before the display, which is constructed from it: members are initialised in this
  // order.
  VirtualPlatform platform;
  Display display{platform};
};

TEST_F(PrintNumber, AnIntegerIsItsSignOrBlankItsDigitsAndABlank) {
  // Colour 6 everywhere shows whether a blank is drawn over the old pixels or merely skipped.
  display.surface.pixels.fill(6);
  setCursor(display, 3, 1);
  printNumber(display, int16_t{7}, false);
  printNumber(display, int16_t{-7}, true);
  EXPECT_EQ(rowText(display, 3).substr(0, 6), " 7 -7 ");  // the blanks are whole cells too
  expectCursor(4, 1);
}

TEST_F(PrintNumber, EachWidthPrintsItsFreeFormat) {
  printNumber(display, int32_t{-100000}, false);
  printNumber(display, 0.5f, false);
  printNumber(display, 483000000000.0, true);
  EXPECT_EQ(trimmedRowText(display, 1), "-100000  .5  483000000000");
}

TEST_F(PrintNumber, TheFitTestCountsTheTrailingBlank) {
  setCursor(display, 5, 78);
  printNumber(display, int16_t{7}, false);  // three cells in the last three
  // Column 81 means the row is full and the move down is still to come.
  expectCursor(5, 81);
  setCursor(display, 8, 79);
  printNumber(display, int16_t{7}, false);  // three cells in two: the next row
  EXPECT_EQ(trimmedRowText(display, 9), " 7");
  expectCursor(9, 4);
}

TEST_F(PrintNumber, APictureIsNotFittedButWrapsCharacterByCharacter) {
  setCursor(display, 5, 75);
  printPicture(display, "$##,###.##", 1320.0f, true);
  // The picture gives ten characters, "$ 1,320.00": six fit in columns 75 to 80, four go on.
  EXPECT_EQ(rowText(display, 5).substr(74), "$ 1,32");
  EXPECT_EQ(trimmedRowText(display, 6), "0.00");
  expectCursor(7, 1);
}

TEST_F(PrintNumber, TheRunningTotalInItsPicture) {
  setCursor(display, 6, 7);
  printPicture(display, "$#,###,###,###,###.##", 4217332692117.0, false);
  EXPECT_EQ(trimmedRowText(display, 6), "      $4,217,332,692,117.00");
  expectCursor(6, 28);
  // Printed over the first amount without clearing, so the padding has to blank out the old "4,".
  setCursor(display, 6, 7);
  printPicture(display, "$#,###,###,###,###.##", 483000000000.0, false);
  EXPECT_EQ(trimmedRowText(display, 6), "      $  483,000,000,000.00");
}

}  // namespace
}  // namespace talvex
