#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/debt_chart.h"
#include "pictures/digit_sprites.h"
#include "support/picture_checks.h"
#include "support/pixel_grid.h"

namespace talvex {
namespace {

using testing::rectHasColour;

constexpr double YEAR_START_DEBT = 4217332692117.0;

struct MarkerCase {
  double growth;
  int top;  // the white mark's top row
};

class ChartMarkerTest : public testing::ProgramTest {
 protected:
  // Whole dollars, so that the difference and its multiple by 3 are exact.
  void setGrowth(double growth) {
    program.figures.debtAtYearStart = YEAR_START_DEBT;
    program.figures.debtNow = YEAR_START_DEBT + growth;
  }
  // The marker's columns have the colour from row top to row bottom, as far as these lie on the
  // screen, and everything else the background colour.
  ::testing::AssertionResult onlyMarkerRows(int top, int bottom, int colour, int background) {
    const int firstOnScreen = std::max(top, 0);
    const int lastOnScreen = std::min(bottom, SCREEN_HEIGHT - 1);
    if (firstOnScreen <= lastOnScreen) {
      auto inside = rectHasColour(display.surface, 185, firstOnScreen, 190, lastOnScreen, colour);
      if (!inside) return inside;
    }
    const PixelRect marker{185, top, 6, bottom - top + 1};
    return surfaceUniformOutside(display.surface, marker, static_cast<uint8_t>(background));
  }
  // chartMarkerOn on a black screen: the white mark alone, and the marker counted as lit.
  void expectWhiteMark(const MarkerCase& c) {
    SCOPED_TRACE(c.growth);
    clearScreen(display);
    setGrowth(c.growth);
    chartMarkerOn(program);
    EXPECT_TRUE(onlyMarkerRows(c.top, c.top + 2, 15, 0));
    EXPECT_EQ(program.figures.markerShown, 1);
  }
  void drawChart() {
    setColor(display, 10);
    makeDigitSprites(program);
    drawDebtChart(program);
  }
};

// Three rows higher for each $100,000,000,000, counted in whole steps of a third of it, rounded
// down also below zero.
constexpr MarkerCase MARKER_CASES[] = {
    {0, 347},
    {33333333333, 347},   // three times it is 99,999,999,999: just below one step
    {33333333334, 346},   // just past one step
    {100000000000, 344},  // three steps
    {-1, 348},            // any fall is at least one step down
    {-100000000000, 350},
    {483000000000, 333},  // a whole year's deficit: 14.49 steps
};

TEST_F(ChartMarkerTest, OnDrawsAWhiteMarkSixByThreeAtItsHeight) {
  for (const MarkerCase& c : MARKER_CASES) expectWhiteMark(c);
}

TEST_F(ChartMarkerTest, OffCoversTheMarkAndTheRowAboveInGrey) {
  for (const MarkerCase& c : MARKER_CASES) {
    SCOPED_TRACE(c.growth);
    fillScreen(5);
    setGrowth(c.growth);
    program.figures.markerShown = 1;
    chartMarkerOff(program);
    EXPECT_TRUE(onlyMarkerRows(c.top - 1, c.top + 2, 8, 5));
    EXPECT_EQ(program.figures.markerShown, 0);
  }
}

TEST_F(ChartMarkerTest, WithNoGrowthTheMarkSitsLevelWithTheTopOfTheLastHistoryBar) {
  drawChart();
  setGrowth(0);
  chartMarkerOn(program);
  EXPECT_TRUE(rectHasColour(display.surface, 185, 347, 190, 349, 15));
  EXPECT_TRUE(rectHasColour(display.surface, 185, 346, 190, 346, 8));
  EXPECT_TRUE(rectHasColour(display.surface, 185, 350, 190, 350, 8));
  for (int x : {184, 191}) {  // beside the mark the chart is as it was: grey, and the grid line
    EXPECT_EQ(pixel(x, 347), 8);
    EXPECT_EQ(pixel(x, 348), 10);
    EXPECT_EQ(pixel(x, 349), 8);
  }
  EXPECT_EQ(pixel(173, 349), 14);  // the FY92 bar's top row
  EXPECT_EQ(pixel(173, 348), 10);  // the grid line above it
  chartMarkerOff(program);
  // The cover is the chart's grey, also over the grid line at row 348.
  EXPECT_TRUE(rectHasColour(display.surface, 185, 346, 190, 349, 8));
  EXPECT_EQ(program.figures.markerShown, 0);
}

TEST_F(ChartMarkerTest, ACoverOneStepHigherLeavesTheLowestWhiteRow) {
  drawChart();
  setGrowth(0);
  chartMarkerOn(program);
  setGrowth(33333333334);
  chartMarkerOff(program);
  EXPECT_TRUE(rectHasColour(display.surface, 185, 345, 190, 348, 8));
  EXPECT_TRUE(rectHasColour(display.surface, 185, 349, 190, 349, 15));
}

TEST_F(ChartMarkerTest, RowsOffTheScreenAreClipped) {
  const MarkerCase cases[] = {
      {-4366666666666, 478},  // k -131: the bottom row 480 is off the screen
      {11600000000000, -1},   // k 348: the top row -1 is off the screen
      {-6666666666667, 548},  // k -201: wholly below the screen
  };
  for (const MarkerCase& c : cases) expectWhiteMark(c);
}

// A mark too far off for a pixel coordinate draws nothing, and the blinking still goes on.
TEST_F(ChartMarkerTest, AnUnreachableMarkDrawsNothingButStillToggles) {
  display.recovery.installed = true;
  setGrowth(1e20);
  chartMarkerOn(program);
  EXPECT_TRUE(surfaceUniformOutside(display.surface, PixelRect{}, 0));
  EXPECT_EQ(program.figures.markerShown, 1);
  chartMarkerOff(program);
  EXPECT_TRUE(surfaceUniformOutside(display.surface, PixelRect{}, 0));
  EXPECT_EQ(program.figures.markerShown, 0);
}

}  // namespace
}  // namespace talvex
