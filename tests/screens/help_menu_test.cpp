// The help menu over the main screen: its frame, its lines, the wait for one key and the erase.
#include "screens/help_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/drawing.h"
#include "support/pixel_grid.h"
#include "support/screen_fixture.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

// The lines the menu is handed, as the main loop hands them: the program's seven commands.
const std::vector<HelpMenuLine> LINES = {
    {10, "[B]ackground on TALVEX"},     {11, "[H]elp - this Menu"},
    {12, "[P]ork Barrel spending"},     {14, "[S]avings and Loan mess"},
    {15, "[T]oggle - Homes or Autos"},  {16, "[U]pdate Debt/Deficit"},
    {17, "[Q]uit - ends the program."},
};

// Tests that look at the open menu go through surfaceWhileWaiting, since showHelpMenu returns only
// once a key has come and the panel is erased by then. Tests of what stays behind call
// showHelpMenu themselves with a key already queued.
class HelpMenu : public ScreenTest {
 protected:
  // The surface while the menu waits, taken half a second into the wait; a key then ends it.
  DisplaySurface surfaceWhileWaiting() {
    DisplaySurface shown;
    std::string keyWhileWaiting = "not seen";
    // The starting text differs from the empty string, so the check below also fails if the
    // callback never runs. The callback writes to these locals by reference, which is sound
    // because it fires while showHelpMenu is still running in this call.
    after(milliseconds(500), [&] {
      shown = surface;
      keyWhileWaiting = program.figures.key;
    });
    // Queued before the call, because the call blocks, and 100 ms after the snapshot, so the menu
    // is still up when the surface is copied.
    platform.queueKeyAt(platform.elapsedMicroseconds() + milliseconds(600), {'x', 0});
    // A key left over from before; without it, an empty key during the wait would not prove that
    // the menu cleared it.
    program.figures.key = "H";
    showHelpMenu(program, lines);
    EXPECT_EQ(keyWhileWaiting, "") << "the key is emptied on entry";
    return shown;
  }

  // A copy that a test may replace before it calls surfaceWhileWaiting.
  std::vector<HelpMenuLine> lines = LINES;
};

// Both corners belong to the panel: x runs from 170 to 460 and y from 100 to 340, frame included.
constexpr int PANEL_LEFT = 170, PANEL_TOP = 100, PANEL_RIGHT = 460, PANEL_BOTTOM = 340;

// Sorts each pixel of the screen into outside, frame or inside. ASSERT ends the test at the first
// wrong pixel, which spares a flood of messages.
TEST_F(HelpMenu, TheFrameIsSixPixelsOfLightBlueOnEverySide) {
  const DisplaySurface before = surface;
  const DisplaySurface shown = surfaceWhileWaiting();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const uint8_t colour = shown.pixel(x, y);
      if (!inBox(x, y, PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM)) {
        ASSERT_EQ(colour, before.pixel(x, y)) << "outside the panel at " << x << "," << y;
      } else if (!inBox(x, y, 176, 106, 454, 334)) {
        // The inner box runs from 176 to 454 and from 106 to 334, which leaves 170 to 175 and 455
        // to 460 across, and 100 to 105 and 335 to 340 down: six pixels on each side.
        ASSERT_EQ(colour, 9) << "frame at " << x << "," << y;
      } else {
        ASSERT_TRUE(colour == 0 || colour == 14) << "inside at " << x << "," << y;
      }
    }
  }
}

TEST_F(HelpMenu, TheCornersOfTheFrameAreSquare) {
  // A plain magenta screen beneath, so that the outer edge shows as well as the inner one.
  drawBox(display, 0, 0, 639, 479, 5, true);
  const DisplaySurface shown = surfaceWhileWaiting();
  // The picture starts two pixels outside the panel, so two 5s come first, then the frame from 170
  // to 175, and the field begins at 176.
  EXPECT_TRUE(surfaceShows(shown, 168, 98,
                           {
                               // clang-format off
                               "5555555555",
                               "5555555555",
                               "5599999999",
                               "5599999999",
                               "5599999999",
                               "5599999999",
                               "5599999999",
                               "5599999999",
                               "55999999..",
                               "55999999..",
                               // clang-format on
                           }))
      << "top-left corner";
  // Mirrors the other corner: 452 to 454 are field, 455 to 460 frame, and 461 is the untouched
  // magenta.
  EXPECT_TRUE(surfaceShows(shown, 452, 332,
                           {
                               // clang-format off
                               "...9999995",
                               "...9999995",
                               "...9999995",
                               "9999999995",
                               "9999999995",
                               "9999999995",
                               "9999999995",
                               "9999999995",
                               "9999999995",
                               "5555555555",
                               // clang-format on
                           }))
      << "bottom-right corner";
}

TEST_F(HelpMenu, ListsTheLinesAtTheirRowsWithThePromptOfTheirKeys) {
  struct Line {
    int row;
    int column;
    std::string text;
  };
  struct Case {
    std::vector<HelpMenuLine> given;
    std::vector<Line> shown;  // the title, each line and the prompt
  };
  const std::vector<Case> cases = {
      {LINES,
       {
           {8, 32, "HELP MENU"},
           {10, 25, "[B]ackground on TALVEX"},
           {11, 25, "[H]elp - this Menu"},
           {12, 25, "[P]ork Barrel spending"},
           {14, 25, "[S]avings and Loan mess"},
           {15, 25, "[T]oggle - Homes or Autos"},
           {16, 25, "[U]pdate Debt/Deficit"},
           {17, 25, "[Q]uit - ends the program."},
           {19, 25, "Press B,H,P,S,T,U, or Q"},
       }},
      // The prompt names the keys in the order the lines come, whatever their rows.
      {{{13, "[Z]ebra"}, {9, "[A]bout"}, {18, "[Q]uit"}},
       {
           {8, 32, "HELP MENU"},
           {9, 25, "[A]bout"},
           {13, 25, "[Z]ebra"},
           {18, 25, "[Q]uit"},
           {19, 25, "Press Z,A, or Q"},
       }},
  };
  for (const Case& c : cases) {
    // Relies on the prompt being the last entry of shown, which makes it the name of the case.
    SCOPED_TRACE(c.shown.back().text);
    lines = c.given;
    const DisplaySurface shown = surfaceWhileWaiting();
    // Columns 23 to 56 lie wholly on the black field, rows 8 to 20 too.
    constexpr int FIRST_CLEAR_COLUMN = 23, LAST_CLEAR_COLUMN = 56;
    // A cell is 8 by 16 pixels, so these cells cover x 176 to 447 and y 112 to 319. Column 57
    // would reach the frame at 455, and row 21 the frame at 335. Rows without an entry must be
    // blank.
    for (int row = 8; row <= 20; ++row) {
      std::string expected(80, ' ');
      for (const Line& line : c.shown) {
        // Columns count from 1 and the string from 0, so column 25 lands at index 24. Replacing as
        // many characters as are put in keeps the row 80 long.
        if (line.row == row) expected.replace(line.column - 1, line.text.size(), line.text);
      }
      const int width = LAST_CLEAR_COLUMN - FIRST_CLEAR_COLUMN + 1;
      EXPECT_EQ(rowText(shown, row).substr(FIRST_CLEAR_COLUMN - 1, width),
                expected.substr(FIRST_CLEAR_COLUMN - 1, width))
          << "row " << row;
    }
    for (const Line& line : c.shown) {
      EXPECT_EQ(cellColour(shown, line.row, line.column), 14) << line.text;
    }
  }
}

TEST_F(HelpMenu, ErasesThePanelWithItsFrameAndLeavesTheRestAsItWas) {
  const DisplaySurface before = surface;
  // The key waits before the menu opens, so the call returns without a timed event and the surface
  // shows the state after the erase.
  type("x");
  showHelpMenu(program, LINES);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const bool inPanel = inBox(x, y, PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM);
      ASSERT_EQ(surface.pixel(x, y), inPanel ? 0 : before.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(HelpMenu, LeavesThePressedKeyWhateverItIs) {
  struct Case {
    KeyStroke stroke;
    std::string key;
  };
  // A key with a character gives just that character, whatever its scan code, as 13 with 28 gives
  // "\r". A key without one gives a NUL and then the scan code as a character: 72 is H and 59 is a
  // semicolon. The length 2 is spelled out because a plain literal would end at the NUL.
  const std::vector<Case> cases = {
      {{'Q', 0}, "Q"},
      {{'m', 0}, "m"},
      {{'7', 0}, "7"},
      {{13, 28}, "\r"},
      {{0, 72}, std::string("\0H", 2)},  // cursor up, a key without a character
      {{0, 59}, std::string("\0;", 2)},  // F1
  };
  for (const Case& c : cases) {
    // Set anew for each case, so that a key kept from the case before cannot pass for the new one.
    program.figures.key = "H";
    pressKey(c.stroke);
    showHelpMenu(program, LINES);
    EXPECT_EQ(program.figures.key, c.key);
  }
}

TEST_F(HelpMenu, AKeyAlreadyWaitingEndsTheWaitAtOnceAndOnlyOneKeyIsTaken) {
  type("PS");
  const int64_t start = platform.elapsedMicroseconds();
  showHelpMenu(program, LINES);
  EXPECT_EQ(program.figures.key, "P");
  // The S must stay queued for whoever reads keys after the menu.
  EXPECT_EQ(platform.keysWaiting(), 1u);
  EXPECT_LE(platform.elapsedMicroseconds() - start, milliseconds(2));
}

TEST_F(HelpMenu, WaitsAsLongAsNoKeyComes) {
  // An absolute moment, five seconds on. A menu that gave up by itself would return before it, and
  // without the t.
  const int64_t keyMoment = platform.elapsedMicroseconds() + 5 * MICROSECONDS_PER_SECOND;
  platform.queueKeyAt(keyMoment, {'t', 0});
  showHelpMenu(program, LINES);
  EXPECT_GE(platform.elapsedMicroseconds(), keyMoment);
  EXPECT_EQ(program.figures.key, "t");
}

}  // namespace
}  // namespace talvex
