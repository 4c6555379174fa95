#include "pictures/debt_chart.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "app/sim/png_snapshot.h"
#include "pictures/digit_sprites.h"
#include "support/picture_checks.h"
#include "support/screen_text.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

using testing::glyphAt;
using testing::rectHasColour;

struct Bar {
  const char* year;
  int left, right;
  int top;
  int colour;
};
// The bars in the order they are drawn: history, worst case, conservative.
constexpr Bar BARS[] = {
    {"FY80", 30, 35, 412, 14},   {"FY82", 53, 58, 406, 14},   {"FY84", 76, 81, 397, 14},
    {"FY86", 100, 105, 386, 14}, {"FY88", 125, 130, 377, 14}, {"FY90", 150, 155, 366, 14},
    {"FY92", 173, 178, 349, 14}, {"FY94", 197, 202, 318, 13}, {"FY96", 220, 225, 275, 13},
    {"FY98", 243, 248, 222, 13}, {"FY94", 197, 202, 326, 4},  {"FY96", 220, 225, 296, 4},
    {"FY98", 243, 248, 259, 4}};
constexpr int BAR_BOTTOM = 427;

bool isGridRow(int y) {
  return y >= 248 && y <= 408 && (y - 248) % 20 == 0;
}

// The colour the rules give a pixel of the chart's area, x 20-249 and y 222-428, apart from the
// caption's cells.
int expectedChartColour(int x, int y) {
  int bar = -1;
  for (const Bar& b : BARS) {
    if (x >= b.left && x <= b.right && y >= b.top && y <= BAR_BOTTOM) bar = b.colour;
  }
  if (bar >= 0) return bar;
  if (y < 228) return 0;
  if (x == 20 || x == 249 || y == 228 || y == 428) return 10;
  return isGridRow(y) ? 10 : 8;
}

// The conservative bars stand in front of the worst case up to their own tops.
int lowestRowShown(const Bar& bar) {
  for (const Bar& front : BARS) {
    if (bar.colour == 13 && front.colour == 4 && front.left == bar.left) return front.top - 1;
  }
  return BAR_BOTTOM;
}

bool inCaption(int x, int y) {
  return x >= 32 && x <= 215 && y >= 272 && y <= 287;
}

class DebtChartTest : public testing::ProgramTest {
 protected:
  // The text in the cells from (row, column) on, every character drawn in colour 10.
  ::testing::AssertionResult textInColourTen(int row, int column, const std::string& text) {
    const std::string shown = rowText(display, row).substr(column - 1, text.size());
    if (shown != text) return ::testing::AssertionFailure() << "row " << row << " shows " << shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int cell = column + static_cast<int>(i);
      const std::optional<uint8_t> colour = cellColour(display, row, cell);
      if (text[i] != ' ' && colour != 10) {
        return ::testing::AssertionFailure()
               << "row " << row << " column " << cell << " is in " << (colour ? int{*colour} : 0);
      }
    }
    return ::testing::AssertionSuccess();
  }

  DebtChartTest() {
    setColor(display, 10);
    makeDigitSprites(program);
    setColor(display, 3);  // the chart must choose its colours itself
    drawDebtChart(program);
  }
};

TEST_F(DebtChartTest, LabelsStandAtTheirLevelsInColourTen) {
  struct Label {
    int number, x, y;
  };
  const Label labels[] = {{10, 0, 221}, {9, 8, 241}, {8, 8, 261}, {7, 8, 281}, {6, 8, 301},
                          {5, 8, 321},  {4, 8, 341}, {3, 8, 361}, {2, 8, 381}, {1, 8, 401}};
  for (const Label& label : labels) {
    SCOPED_TRACE(label.number);
    const std::string text = std::to_string(label.number);
    for (std::size_t i = 0; i < text.size(); ++i) {
      EXPECT_TRUE(
          glyphAt(display.surface, label.x + 8 * static_cast<int>(i), label.y, text[i], 10));
    }
    // The capture's extra column and row are black.
    const int right = label.x + 8 * static_cast<int>(text.size());
    EXPECT_TRUE(rectHasColour(display.surface, right, label.y, right, label.y + 16, 0));
    EXPECT_TRUE(rectHasColour(display.surface, label.x, label.y + 16, right, label.y + 16, 0));
  }
}

TEST_F(DebtChartTest, LegendYearsAndCaptionAreTextInColourTen) {
  EXPECT_TRUE(rectHasColour(display.surface, 12, 452, 18, 458, 4));
  EXPECT_TRUE(rectHasColour(display.surface, 147, 452, 153, 458, 13));
  for (int y = 451; y <= 459; ++y) {  // the boxes are exactly 7 x 7
    for (int x : {11, 19, 146, 154}) EXPECT_EQ(pixel(x, y), 0) << x << ", " << y;
  }
  for (int x : {12, 18, 147, 153}) {
    EXPECT_EQ(pixel(x, 451), 0);
    EXPECT_EQ(pixel(x, 459), 0);
  }
  EXPECT_TRUE(textInColourTen(29, 4, "= Conservative,"));
  EXPECT_TRUE(textInColourTen(29, 21, "= Worst Case"));
  EXPECT_TRUE(textInColourTen(28, 1, "FY 80 82 84 86 88 90 92 94 96 98"));
  // The caption replaces whole cells: a black strip across the grey, exactly its cells wide.
  EXPECT_TRUE(textInColourTen(18, 5, "< Trillions of Dollars"));
  EXPECT_TRUE(rectHasColour(display.surface, 31, 272, 31, 287, 8));
  EXPECT_TRUE(rectHasColour(display.surface, 216, 272, 216, 287, 8));
}

TEST_F(DebtChartTest, FrameGridAndBarsFollowTheirRows) {
  for (int y = 222; y <= 428; ++y) {
    for (int x = 20; x <= 249; ++x) {
      if (inCaption(x, y)) continue;
      ASSERT_EQ(pixel(x, y), expectedChartColour(x, y)) << "at (" << x << ", " << y << ")";
    }
  }
}

// Each bar from the table: its six columns, its top row and colour, and what lies just above it
// and beside it.
TEST_F(DebtChartTest, EveryBarHasItsColumnsTopRowAndColour) {
  for (const Bar& bar : BARS) {
    SCOPED_TRACE(std::string(bar.year) + " in colour " + std::to_string(bar.colour));
    EXPECT_EQ(bar.right - bar.left, 5);
    const int lowest = lowestRowShown(bar);
    EXPECT_TRUE(rectHasColour(display.surface, bar.left, bar.top, bar.right, lowest, bar.colour));
    for (int x = bar.left; x <= bar.right; ++x) EXPECT_NE(pixel(x, bar.top - 1), bar.colour);
    EXPECT_NE(pixel(bar.left - 1, lowest), bar.colour);
    EXPECT_NE(pixel(bar.right + 1, lowest), bar.colour);
  }
}

TEST_F(DebtChartTest, LeavesColourFourteenAndTheCursorBelowTheCaption) {
  EXPECT_EQ(display.surface.foreground, 14);
  EXPECT_EQ(display.surface.cursorRow, 19);
  EXPECT_EQ(display.surface.cursorColumn, 1);
}

TEST_F(DebtChartTest, DrawingTwiceGivesTheSamePicture) {
  const std::vector<uint8_t> once = screen();
  drawDebtChart(program);
  EXPECT_TRUE(surfacesMatch(screen(), once));
}

// Kept for a look with an image viewer: the chart as the main screen shows it.
TEST_F(DebtChartTest, WritesAPictureOfTheChart) {
  const std::string path = testOutputPath("debt_chart", "png");
  writeSurfacePng(path, display.surface.pixels);
  EXPECT_TRUE(surfaceMatchesPng(display.surface, path));
}

}  // namespace
}  // namespace talvex
