// The background screen over the main screen, its key, the redraw of the lower part, and the
// background data page with its line entry.
#include "screens/background_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_fixture.h"
#include "support/screen_text.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

struct Row {
  int row;
  std::string text;
};

class BackgroundScreen : public ScreenTest {
 protected:
  // The surface half a second into the key wait; the key then ends it.
  DisplaySurface surfaceWhileWaiting(KeyStroke key) {
    DisplaySurface shown;
    after(milliseconds(500), [&] { shown = surface; });
    platform.queueKeyAt(platform.elapsedMicroseconds() + milliseconds(600), key);
    showBackgroundScreen(program);
    return shown;
  }
};

TEST_F(BackgroundScreen, NineLinesFromColumnFourWhileItWaits) {
  const DisplaySurface shown = surfaceWhileWaiting({'x', 0});
  // 9 ticks of 483000000000 / 31536000 * 0.10999999940395355 dollars: 15162.671...
  const std::vector<Row> rows = {
      {21, "TALVEX(V3.0)"},
      {22, "This program increments the National Debt, as of FY92, based on"},
      {23, "the FY93 estimated Deficit and historical rates of growth in the Debt."},
      {24, "Automobile value = $15,162.67 each. # of Taxpayers = 112.5 Million."},
      {25, "US Population in 1990 was 249 Million."},
      {26, "Graph for FYs 94,96,98 show conservative and worst case estimates."},
      {27, "[T]oggle will switch between Autos and Homes graphics."},
      {28, "Press B for additional background data."},
      {29, "Press any key to continue."},
  };
  for (const Row& r : rows) {
    std::string text = rowText(shown, r.row);
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, "   " + r.text) << "row " << r.row;
    EXPECT_EQ(cellColour(shown, r.row, 4), 14) << "row " << r.row;
  }
  EXPECT_EQ(rowText(shown, 30), std::string(80, ' ')) << "the lower part is blanked";
  // Row 29 ends without a line end, which would have scrolled the screen.
  EXPECT_EQ(shown.cursorRow, 29);
  EXPECT_EQ(shown.cursorColumn, 4 + 26);
  EXPECT_NE(rowText(shown, 1).find("U.S. NATIONAL DEBT - 1993"), std::string::npos);
}

// Only the bottom row of the animation frame, which the blanking reaches, is not drawn again.
TEST_F(BackgroundScreen, AnyOtherKeyRedrawsTheLowerPartOfTheMainScreen) {
  DisplaySurface expected = surface;
  for (int x = 250; x <= 620; ++x) putPixelUnchecked(expected, x, 300, 0);
  const std::vector<KeyStroke> keys = {{'x', 0}, {'T', 0}, {'q', 0}, {' ', 0}, {13, 0},
                                       {27, 0},  {0, 59},  {0, 72},  {0, 48}};
  for (KeyStroke key : keys) {
    program.figures.key = "H";
    pressKey(key);
    showBackgroundScreen(program);
    EXPECT_TRUE(surfacesMatch(surface, expected)) << int{key.character} << "/" << int{key.scanCode};
    EXPECT_EQ(surface.foreground, 14);
    EXPECT_EQ(program.figures.key, "H") << "the screen's key is its own";
    EXPECT_EQ(platform.keysWaiting(), 0u);
  }
  EXPECT_EQ(cellColour(display, 30, 1), 3);
  EXPECT_EQ(cellColour(display, 25, 38), 14);
}

class BackgroundData : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    program.figures.debtNow = DEFAULT_BASE_DEBT;
  }
};

// 4217332692117 / 5280000 = 798737.25 miles: 42 million homes, 32 times around, 605 days. The
// numbers stand between blanks, so row 20 has two before "times".
const std::vector<Row> DATA_PAGE = {
    {1, "                             BACKGROUND DATA"},
    {2, ""},
    {3, "Data on the National Debt and the Deficit was obtained from Office of Management"},
    {4, "and Budget and Dept. of the Treasury reports. From 1980 to 1992 the Debt has"},
    {5, "increased at a fairly constant 13.25% per year. The conservative projection bars"},
    {6, "on the chart were constructed using this historical rate of growth."},
    {7, ""},
    {8, "In analyzing the data from 1977-1992 the annual increase in Debt averages 31.5%"},
    {9, "higher than reported actual deficits. This percentage becomes greater when the"},
    {10, "forecast deficit is used. No doubt due to the propensity for the Government"},
    {11, "to underestimate Deficit forecasts."},
    {12, "To construct a 'worst case' forecast (some would say the 'most likely case')"},
    {13, "I used a 16% annual growth in the Debt. This closely approximates the Grace"},
    {14, "Commission projections."},
    {15, ""},
    {16, "To better understand the magnitude of the National Debt, if we express it in"},
    {17, "homes valued at $100,000.00 each, it would be equivalent to 42 Million homes."},
    {18, ""},
    {19, "Imagine these homes on 100x100 ft. lots placed end to end. This line of"},
    {20, "homes would extend for   798,737 miles, or 32  times around the earth."},
    {21, "If you drove a car by these homes at 55 mph, it would take 605 days"},
    {22, "of non-stop driving to pass all the homes."},
    {23, ""},
    {24, "Vesion 2.0 incorporates animated graphics to show magnitude of US Debt."},
    {25, ""},
    {26, "Press Enter to Continue"},
    {27, "?"},
};

TEST_F(BackgroundData, BLeadsToThePageOfBackgroundData) {
  for (const char* keys : {"B\r", "b\r"}) {
    type(keys);
    showBackgroundScreen(program);
    for (const Row& r : DATA_PAGE) {
      EXPECT_EQ(trimmedRowText(display, r.row), r.text) << "row " << r.row;
      if (!r.text.empty()) {
        const int firstDot = 1 + static_cast<int>(r.text.find_first_not_of(' '));
        EXPECT_EQ(cellColour(display, r.row, firstDot), 14) << "row " << r.row;
      }
    }
    for (int row = 28; row <= 30; ++row) EXPECT_EQ(trimmedRowText(display, row), "") << row;
    EXPECT_EQ(platform.keysWaiting(), 0u);
  }
}

TEST_F(BackgroundData, TheEntryTakesAnIntegerOrNothingAndChangesNoFigure) {
  const DebtFigures before = program.figures;
  for (const char* entry : {"\r", "5\r", "-32768\r", " 12 \r"}) {
    type(entry);
    showBackgroundData(program);
    EXPECT_EQ(platform.keysWaiting(), 0u) << entry;
    EXPECT_EQ(trimmedRowText(display, 26), "Press Enter to Continue");
  }
  const DebtFigures& after = program.figures;
  EXPECT_EQ(after.debtNow, before.debtNow);
  EXPECT_EQ(after.increment(), before.increment());
  EXPECT_EQ(after.perCapita, before.perCapita);
  EXPECT_EQ(after.key, before.key);
}

// The rows below the page scroll it up as the entries go on; the entry, an empty row, the
// message and the new prompt stand one under the other.
TEST_F(BackgroundData, LettersBringRedoFromStartAndAnotherPrompt) {
  type("abc\r\r");
  showBackgroundData(program);
  EXPECT_EQ(platform.keysWaiting(), 0u);
  int entryRow = 1;
  while (entryRow < 27 && trimmedRowText(display, entryRow) != "? abc") ++entryRow;
  ASSERT_LT(entryRow, 27) << "the rejected entry is still shown";
  EXPECT_EQ(trimmedRowText(display, entryRow + 1), "");
  EXPECT_EQ(trimmedRowText(display, entryRow + 2), "Redo from start");
  EXPECT_EQ(trimmedRowText(display, entryRow + 3), "?");
  EXPECT_EQ(trimmedRowText(display, entryRow - 1), "Press Enter to Continue");
}

// The page works the homes out afresh: after a page with ordinary figures, a debt whose count of
// times around the earth overflows shows 0 there and this debt's other figures.
TEST_F(BackgroundData, AnOverflowingCountShowsZeroAndTheOtherFiguresOfThisDebt) {
  type("\r");
  showBackgroundData(program);
  program.figures.debtNow = 5e15;
  type("\r");
  showBackgroundData(program);
  const std::vector<Row> homesRows = {
      {17, "homes valued at $100,000.00 each, it would be equivalent to 50000 Million homes."},
      {20, "homes would extend for %946,969,696 miles, or 0  times around the earth."},
      {21, "If you drove a car by these homes at 55 mph, it would take 717401 days"},
  };
  for (const Row& r : homesRows) {
    EXPECT_EQ(trimmedRowText(display, r.row), r.text) << "row " << r.row;
  }
}

}  // namespace
}  // namespace talvex
