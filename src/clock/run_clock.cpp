#include "clock/run_clock.h"

#include <optional>

#include "clock/commands.h"
#include "clock/main_screen.h"
#include "clock/place_car.h"
#include "display/clock_keys.h"
#include "pictures/debt_chart.h"
#include "state/screen_parts.h"

namespace talvex {
namespace {

constexpr float MIDNIGHT_GUARD = 0.3f;

// A busy wait on the clock until nextTick. Just after midnight the time of day has fallen back
// below a nextTick near 86400, so while it is below the guard the tick is moved up to it.
void waitForTick(Program& program) {
  Display& display = program.display;
  DebtFigures& figures = program.figures;
  for (;;) {
    if (!(secondsSinceMidnight(display) < figures.nextTick)) return;
    if (secondsSinceMidnight(display) < MIDNIGHT_GUARD) {
      figures.nextTick = secondsSinceMidnight(display) + TICK_SPACING;
    }
  }
}

// One pass of the loop: the key, the wait, the new total with its prints, the marker and perhaps
// an automobile; then the key is carried out. Nothing when the loop goes on.
std::optional<ClockExit> tick(Program& program) {
  Display& display = program.display;
  DebtFigures& figures = program.figures;
  figures.key = pollKey(display);
  waitForTick(program);
  figures.nextTick = secondsSinceMidnight(display) + TICK_SPACING;
  figures.debtNow = figures.debtNow + figures.increment();
  showFigures(program);  // the burden per taxpayer and the total, each its own step
  const ErrorRecovery& recovery = display.recovery;
  guardStep(recovery, [&] {
    if (figures.markerShown != 0) {
      chartMarkerOff(program);
    } else {
      chartMarkerOn(program);
    }
  });
  guardStep(recovery, [&] {
    if (figures.autoMode != 0 && figures.debtNow > figures.carThreshold) placeCar(program);
  });
  std::optional<ClockExit> exit;
  guardStep(recovery, [&] { exit = dispatchKey(program); });
  return exit;
}

}  // namespace

ClockExit runClock(Program& program) {
  buildMainScreen(program);
  for (;;) {
    if (const std::optional<ClockExit> exit = tick(program)) return *exit;
  }
}

}  // namespace talvex
