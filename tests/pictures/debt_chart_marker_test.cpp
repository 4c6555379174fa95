#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/debt_chart.h"
#include "pictures/digit_sprites.h"
#include "pictures/picture_checks.h"

namespace talvex {
namespace {

using testing::rectHasColour;

constexpr double YEAR_START_DEBT = 4217332692117.0;

class ChartMarkerTest : public testing::ProgramTest {
 protected:
  // Whole dollars, so that the difference and its multiple by 3 are exact.
  void setGrowth(double growth) {
    program.figures.debtAtYearStart = YEAR_START_DEBT;
    program.figures.debtNow = YEAR_START_DEBT + growth;
  }
  int pixelsOfColour(int colour) const {
    return static_cast<int>(
        std::count(display.surface.pixels.begin(), display.surface.pixels.end(), colour));
  }
  void drawChart() {
    setColor(display, 10);
    makeDigitSprites(program);
    drawDebtChart(program);
  }
};

struct MarkerCase {
  double growth;
  int top;  // the white mark's top row
};
// Three rows higher for each $100,000,000,000, counted in whole steps of a third of it, rounded
// down also below zero.
constexpr MarkerCase MARKER_CASES[] = {
    {0, 347},
    {33333333333, 347},    // three times it is 99,999,999,999: just below one step
    {33333333334, 346},    // just past one step
    {100000000000, 344},   // three steps
    {-1, 348},             // any fall is at least one step down
    {-100000000000, 350},  //
    {483000000000, 333},   // a whole year's deficit: 14.49 steps
};

TEST_F(ChartMarkerTest, OnDrawsAWhiteMarkSixByThreeAtItsHeight) {
  for (const MarkerCase& c : MARKER_CASES) {
    SCOPED_TRACE(c.growth);
    clearScreen(display);
    setGrowth(c.growth);
    chartMarkerOn(program);
    EXPECT_TRUE(rectHasColour(display.surface, 185, c.top, 190, c.top + 2, 15));
    EXPECT_EQ(pixelsOfColour(0), SCREEN_WIDTH * SCREEN_HEIGHT - 18);
    EXPECT_EQ(program.figures.markerShown, 1);
  }
}

TEST_F(ChartMarkerTest, OffCoversTheMarkAndTheRowAboveInGrey) {
  for (const MarkerCase& c : MARKER_CASES) {
    SCOPED_TRACE(c.growth);
    fillScreen(5);
    setGrowth(c.growth);
    program.figures.markerShown = 1;
    chartMarkerOff(program);
    EXPECT_TRUE(rectHasColour(display.surface, 185, c.top - 1, 190, c.top + 2, 8));
    EXPECT_EQ(pixelsOfColour(5), SCREEN_WIDTH * SCREEN_HEIGHT - 24);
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
  EXPECT_TRUE(rectHasColour(display.surface, 184, 347, 184, 349, 8));
  EXPECT_TRUE(rectHasColour(display.surface, 191, 347, 191, 349, 8));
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
  struct Case {
    double growth;
    int firstRow, lastRow;  // the rows left on the screen
  };
  const Case cases[] = {
      {-4366666666666, 478, 479},  // k -131: top 478, bottom 480
      {11600000000000, 0, 1},      // k 348: top -1, bottom 1
      {-6666666666667, 1, 0},      // k -201: wholly below the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.growth);
    clearScreen(display);
    setGrowth(c.growth);
    chartMarkerOn(program);
    const int rows = std::max(0, c.lastRow - c.firstRow + 1);
    if (rows > 0) {
      EXPECT_TRUE(rectHasColour(display.surface, 185, c.firstRow, 190, c.lastRow, 15));
    }
    EXPECT_EQ(pixelsOfColour(15), 6 * rows);
    EXPECT_EQ(program.figures.markerShown, 1);
  }
}

// A mark too far off for a pixel coordinate draws nothing, and the blinking still goes on.
TEST_F(ChartMarkerTest, AnUnreachableMarkDrawsNothingButStillToggles) {
  display.recovery.installed = true;
  setGrowth(1e20);
  chartMarkerOn(program);
  EXPECT_EQ(pixelsOfColour(0), SCREEN_WIDTH * SCREEN_HEIGHT);
  EXPECT_EQ(program.figures.markerShown, 1);
  chartMarkerOff(program);
  EXPECT_EQ(pixelsOfColour(0), SCREEN_WIDTH * SCREEN_HEIGHT);
  EXPECT_EQ(program.figures.markerShown, 0);
}

}  // namespace
}  // namespace talvex
