/*
 * Prints the background text and, on B, a page that expresses the debt as homes. The first screen
 * is laid out by row numbers: one row counter runs from FIRST_ROW through both text tables and the
 * computed line between them. The data page instead flows down from the top by line ends alone, so
 * its length decides where the closing entry waits. Both take their numbers from the shared
 * Program, and the homes figures are computed anew at each opening, before the part that prints
 * them.
 */
#include "screens/background_screen.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "display/keyboard.h"
#include "display/line_input.h"
#include "display/print_number.h"
#include "display/text_output.h"
#include "numbers/rounding.h"
#include "pictures/debt_chart.h"
#include "pictures/screen_parts.h"
#include "state/home_figures.h"

namespace talvex {
namespace {

constexpr int16_t TEXT_COLUMN = 4;
constexpr int AUTOMOBILE_TICKS = 9;  // one automobile of the animation stands for nine ticks

// The text is split in two tables because the line between them holds a computed value.
constexpr std::array<std::string_view, 3> LINES_BEFORE_VALUE = {
    "TALVEX(V3.0)",
    "This program increments the National Debt, as of FY92, based on",
    "the FY93 estimated Deficit and historical rates of growth in the Debt. ",
};
constexpr std::array<std::string_view, 4> LINES_AFTER_VALUE = {
    "US Population in 1990 was 249 Million.",
    "Graph for FYs 94,96,98 show conservative and worst case estimates.",
    "[T]oggle will switch between Autos and Homes graphics.",
    "Press B for additional background data.",
};
// Three lines, the value line and four more fill rows 21 to 28, which leaves row 29 for the key
// prompt. A further line in either table would push the prompt down a row.
constexpr int16_t FIRST_ROW = 21;

// The page's text above the homes figures, one line per row from row 1. The first line is the
// title behind 29 blanks; the lines of rows 3 and 5 fill their rows exactly.
constexpr std::array<std::string_view, 14> DATA_PAGE_LINES = {
    "                             BACKGROUND DATA",
    "",
    "Data on the National Debt and the Deficit was obtained from Office of Management",
    "and Budget and Dept. of the Treasury reports. From 1980 to 1992 the Debt has",
    "increased at a fairly constant 13.25% per year. The conservative projection bars",
    "on the chart were constructed using this historical rate of growth.",
    "",
    "In analyzing the data from 1977-1992 the annual increase in Debt averages 31.5%",
    "higher than reported actual deficits. This percentage becomes greater when the",
    "forecast deficit is used. No doubt due to the propensity for the Government",
    "to underestimate Deficit forecasts.",
    "To construct a 'worst case' forecast (some would say the 'most likely case')",
    "I used a 16% annual growth in the Debt. This closely approximates the Grace",
    "Commission projections.",
};

// The row is taken by reference and left one past the last line printed: three lines from row 21
// leave 24 for whatever the caller prints next.
void printLines(Display& display, int16_t& row, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    // Each line is placed afresh, since a line end alone would not bring the cursor to
    // TEXT_COLUMN.
    setCursor(display, row++, TEXT_COLUMN);
    printText(display, line, true);
  }
}

void printBackgroundLines(Program& program) {
  Display& display = program.display;
  int16_t row = FIRST_ROW;
  printLines(display, row, LINES_BEFORE_VALUE);
  setCursor(display, row++, TEXT_COLUMN);
  printText(display, "Automobile value = ", false);
  // With an increment of 1,000 a tick, the value shown is 9 x 1,000 = 9,000. No line end here, as
  // the sentence goes on behind the number.
  printPicture(display, BURDEN_PICTURE, AUTOMOBILE_TICKS * program.figures.increment(), false);
  printText(display, " each. # of Taxpayers = 112.5 Million.", true);
  printLines(display, row, LINES_AFTER_VALUE);
  // A line end on row 29 would scroll the screen.
  setCursor(display, row, TEXT_COLUMN);
  printText(display, PRESS_ANY_KEY, false);
}

void redrawLowerPart(Program& program) {
  Display& display = program.display;
  printCommandLine(program);
  drawInfoFrame(program);
  // Set only after the command line, which leaves its own colour in force, so that the per-capita
  // line comes out in 14.
  setColor(display, 14);
  printPerCapitaLine(program);
  drawDebtChart(program);
}

// Begins on row 15, below the fourteen lines of the page, and its last line stands on row 26. A
// line added or dropped here moves the entry that follows on row 27.
void printHomesPart(Display& display, const HomeFigures& homes) {
  lineEnd(display);
  printText(display, "To better understand the magnitude of the National Debt, if we express it in",
            true);
  printText(display, "homes valued at $100,000.00 each, it would be equivalent to", false);
  printNumber(display, homes.millionHomes, false);
  printText(display, "Million homes.", true);
  lineEnd(display);
  printText(display, "Imagine these homes on 100x100 ft. lots placed end to end. This line of",
            true);
  printText(display, "homes would extend for ", false);
  // Only whole miles reach the picture: 12345.7 goes in as 12345.
  printPicture(display, MILES_PICTURE, floorValue(homes.milesOfHomes), false);
  printText(display, " miles, or", false);
  printNumber(display, homes.timesAroundEarth, false);
  printText(display, " times around the earth.", true);
  printText(display, "If you drove a car by these homes at 55 mph, it would take", false);
  printNumber(display, homes.drivingDays, false);
  printText(display, "days", true);
  printText(display, "of non-stop driving to pass all the homes.", true);
  lineEnd(display);
  printText(display, "Vesion 2.0 incorporates animated graphics to show magnitude of US Debt.",
            true);
  lineEnd(display);
  printText(display, "Press Enter to Continue", true);
}

}  // namespace

void showBackgroundScreen(Program& program) {
  clearLowerLeft(program);
  printBackgroundLines(program);
  const std::string screenKey = waitForKey(program.display);
  clearLowerLeft(program);
  // After B nothing of the main screen is redrawn here: the page has taken the whole screen, and
  // restoring it is left to the caller.
  if (screenKey == "B" || screenKey == "b") {
    showBackgroundData(program);
    return;
  }
  redrawLowerPart(program);
}

void showBackgroundData(Program& program) {
  Display& display = program.display;
  clearScreen(display);
  for (std::string_view line : DATA_PAGE_LINES) printText(display, line, true);
  // Must come before printHomesPart, which only reads the figures this step stores in the program.
  guardStep(display.recovery, [&] { computeHomeFigures(program); });
  const HomeFigures& homes = program.homeFigures;
  printHomesPart(display, homes);
  // The number typed only closes the page.
  readLineInput(display, "", InputKind::Integer);
}

}  // namespace talvex
