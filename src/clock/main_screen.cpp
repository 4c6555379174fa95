/*
 * Puts the main screen together as a row of steps under the program's error recovery, and supplies
 * the pieces that the tick loop and the key commands reuse. Results pass from step to step through
 * program.figures, so the per-capita step needs the population and the computed debt set before
 * it. Building and redrawing both call startNewCarFrame after the drawing, so the frame's start
 * and its first tick are timed from then.
 */
#include "clock/main_screen.h"

#include "clock/place_car.h"
#include "display/print_number.h"
#include "display/random.h"
#include "display/text_output.h"
#include "display/time_of_day.h"
#include "numbers/checked_arithmetic.h"
#include "numbers/number_text.h"
#include "numbers/rounding.h"
#include "pictures/debt_chart.h"
#include "pictures/screen_parts.h"

namespace talvex {
namespace {

void reseedFromTimeOfDay(Program& program) {
  // The integer division below drops the remainder, so the seed changes once in three seconds:
  // 43203, 43204 and 43205 all give 14401.
  const int32_t wholeSeconds = roundToLong(secondsSinceMidnight(program.display));
  seedRandom(program.display, static_cast<double>(wholeSeconds / 3));
}

void printTitles(Program& program) {
  Display& display = program.display;
  setColor(display, 15);
  setCursor(display, 1, 26);
  printText(display, "U.S. NATIONAL DEBT - 1993", true);
  setColor(display, 10);
  setCursor(display, 3, 4);
  printText(display, "Debt Increase in Real Time", true);
  printAnimationTitle(program);
}

}  // namespace

void scheduleTick(Program& program, float delay) {
  // One reading supplies both time and day, so the pair cannot straddle midnight; the sum may pass
  // 86400 and still counts from the day of the reading.
  const ClockMoment now = readClockMoment(program.display);
  program.figures.nextTick = now.timeOfDay + delay;
  program.nextTickDay = now.day;
}

void startNewCarFrame(Program& program) {
  DebtFigures& figures = program.figures;
  scheduleTick(program, FIRST_TICK_DELAY);
  figures.carY = FIRST_CAR_Y;
  figures.carX = FIRST_CAR_X;
  figures.frameStart = secondsSinceMidnight(program.display);
  figures.carCount = 0;
}

void catchUpFigures(Program& program) {
  DebtFigures& figures = program.figures;
  // The shared field holds the increment while the screen runs; the year's base is kept apart.
  figures.baseDebt() = figures.debtAtYearStart;
  computeFigures(program.display, figures);
}

void buildMainScreen(Program& program) {
  Display& display = program.display;
  DebtFigures& figures = program.figures;
  guardSteps(
      display.recovery, [&] { reseedFromTimeOfDay(program); },
      [&] { figures.population = POPULATION; }, [&] { drawDebtChart(program); },
      [&] { drawAnimationFrame(program); },
      [&] {
        // Expects the base debt in the field shared with the increment; catchUpFigures has to put
        // it back before computing again.
        computeFigures(display, figures);
        drawFigureLabels(program);
      },
      [&] { figures.perCapita = toSingle(divideChecked(figures.debtNow, figures.population)); },
      [&] { printPerCapitaLine(program); }, [&] { printTitles(program); },
      [&] { printCommandLine(program); },
      [&] {
        setColor(display, 10);
        drawSidePanels(program);
      },
      [&] {
        setColor(display, 14);
        setCursor(display, 12, 12);
        printPicture(display, BURDEN_PICTURE, figures.perTaxpayer, true);
      },
      [&] {
        startNewCarFrame(program);
        // Each build ends in automobile mode, so a T in the loop flips this to 0 and shows the
        // homes.
        figures.autoMode = 1;
      });
}

void redrawAfterHelp(Program& program) {
  drawAnimationFrame(program);
  drawSidePanels(program);
  showFigures(program);
  printBurdenLabel(program);
  drawDebtChart(program);
  drawInfoFrame(program);
  startNewCarFrame(program);
}

}  // namespace talvex
