/*
 * Fills the animation frame one random vehicle per call, keeping the next place, the count and the
 * debt threshold in program.figures between calls. A full frame is timed, its statistics are
 * printed and the count starts again. Every second one also replaces the polled key with T, which
 * the same tick dispatches after placeCar returns.
 */
#include "clock/place_car.h"

#include "display/print_number.h"
#include "display/random.h"
#include "display/sprites.h"
#include "display/text_output.h"
#include "display/time_of_day.h"
#include "numbers/number_text.h"
#include "numbers/rounding.h"
#include "pictures/screen_parts.h"

namespace talvex {
namespace {

constexpr float COLUMN_STEP = 90;
constexpr float LAST_COLUMN_X = 533;
constexpr int16_t ROW_STEP = 50;
// A bound, not a row: the rows lie at 68, 118, 168, 218 and 268, and the next, 318, passes it.
constexpr int16_t LAST_ROW_Y = 275;
constexpr float CARS_PER_HOUR_FACTOR = 72000;  // 20 automobiles x 3600 seconds
// A frame that spans midnight still lasted the time that passed (the difference of two singles
// is exact in a double, so outside midnight this is the single difference).
float elapsedSince(float start, float now) {
  return static_cast<float>(timeOfDayAfter(start, now) - start);
}

void printFrameStatistics(Program& program) {
  Display& display = program.display;
  DebtFigures& figures = program.figures;
  setCursor(display, 21, 42);
  printNumber(display, figures.carCount, false);
  printText(display, "Cars in", false);
  printNumber(display, floorValue(figures.frameSeconds), false);
  printText(display, "seconds.     ", true);
  setCursor(display, 22, 43);
  // Uses the unrounded time: 18.6 seconds print as 18 but give 3870 cars per hour.
  const float carsPerHour = floorValue(CARS_PER_HOUR_FACTOR / figures.frameSeconds);
  printPicture(display, "##,###", carsPerHour, false);
  printText(display, " Cars per hour   ", true);
}

void completeFrame(Program& program) {
  DebtFigures& figures = program.figures;
  figures.framePair = static_cast<int16_t>(figures.framePair + 1);
  if (figures.framePair == 2) {
    figures.framePair = 0;
    figures.autoMode = 1;
    figures.key.assign(1, 'T');  // the automatic switch
  }
  figures.carY = FIRST_CAR_Y;
  // Must come before frameStart is overwritten, and the statistics before carCount is cleared.
  figures.frameSeconds = elapsedSince(figures.frameStart, secondsSinceMidnight(program.display));
  figures.frameStart = secondsSinceMidnight(program.display);
  printFrameStatistics(program);
  figures.carCount = 0;
}

}  // namespace

void placeCar(Program& program) {
  Display& display = program.display;
  DebtFigures& figures = program.figures;
  // The -1 lets the strict comparison in the loop succeed on the ninth tick: with an increment of
  // 1000 the threshold lies 8999 ahead, so eight ticks (8000) fall short and nine (9000) pass it.
  figures.carThreshold = 9 * figures.increment() + (-1) + figures.debtNow;
  if (figures.carX == FIRST_CAR_X && figures.carY == FIRST_CAR_Y) drawAnimationFrame(program);
  figures.carCount = static_cast<int16_t>(figures.carCount + 1);
  // Gives 1 to 6 as long as randomUnit stays below 1: 0.5 becomes 4, which is index 3 in the
  // sprites.
  figures.vehicleChoice = roundToInteger(floorValue(randomUnit(display) * 6.0f) + 1);
  putSprite(display, roundToInteger(figures.carX), figures.carY,
            program.vehicleSprites[figures.vehicleChoice - 1], PutAction::Xor);
  figures.carX = figures.carX + COLUMN_STEP;
  if (figures.carX > LAST_COLUMN_X) {
    figures.carX = FIRST_CAR_X;
    figures.carY = static_cast<int16_t>(figures.carY + ROW_STEP);
    if (figures.carY > LAST_ROW_Y) completeFrame(program);
  }
}

}  // namespace talvex
