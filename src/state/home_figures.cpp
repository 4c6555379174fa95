#include "state/home_figures.h"

#include "numbers/rounding.h"
#include "numbers/run_error.h"

namespace talvex {
namespace {

constexpr double DOLLARS_PER_MILLION_HOMES = 100000000000.0;
constexpr double DOLLARS_PER_MILE = 5280000.0;  // 52.8 lots of 100 feet at $100,000 each
constexpr double MILES_AROUND_EARTH = 24830.0;
constexpr double MILES_PER_DRIVING_DAY = 1320.0;  // 55 mph for 24 hours

}  // namespace

void computeHomeFigures(Program& program) {
  const double debtNow = program.figures.debtNow;
  HomeFigures& homes = program.homeFigures;
  // Each figure is its own step, and starts from zero: a figure whose step fails shows zero, as at
  // the program's start, never what an earlier scene or page worked out.
  homes = HomeFigures{};
  const ErrorRecovery& recovery = program.display.recovery;
  guardSteps(
      recovery, [&] { homes.millionHomes = floorValue(debtNow / DOLLARS_PER_MILLION_HOMES); },
      [&] { homes.milesOfHomes = debtNow / DOLLARS_PER_MILE; },
      [&] {
        homes.timesAroundEarth =
            roundToInteger(floorValue(homes.milesOfHomes / MILES_AROUND_EARTH));
      },
      [&] { homes.drivingDays = floorValue(homes.milesOfHomes / MILES_PER_DRIVING_DAY); });
}

}  // namespace talvex
