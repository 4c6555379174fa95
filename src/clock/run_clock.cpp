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
// A tick that comes this much later than it was due follows a stall of the whole program (a
// hidden page's slowed timers, a sleeping machine), not the ordinary rhythm of the loop.
constexpr double STALL_SECONDS = 1.0;
// While the loop waits, the time of day lies at most one tick spacing before nextTick; a reading
// further before it has fallen back past midnight.
constexpr float WAIT_SLACK = 0.5f;

enum class TickArrival { OnTime, AfterStall };

// Seconds from the moment the tick was due to now, counted on past midnight; negative while it is
// still ahead.
double latenessOf(float nextTick, float now) {
  return timeOfDayAfter(nextTick - WAIT_SLACK, now) - double{nextTick};
}

// A busy wait on the clock until nextTick. Just after midnight the time of day has fallen back
// below a nextTick near 86400, so while it is below the guard the tick is moved up to it. A
// reading far past the tick, midnight or not, ends the wait at once as a stall.
TickArrival waitForTick(Program& program) {
  Display& display = program.display;
  DebtFigures& figures = program.figures;
  for (;;) {
    const float now = secondsSinceMidnight(display);
    if (latenessOf(figures.nextTick, now) > STALL_SECONDS) return TickArrival::AfterStall;
    if (!(now < figures.nextTick)) return TickArrival::OnTime;
    if (secondsSinceMidnight(display) < MIDNIGHT_GUARD) {
      figures.nextTick = secondsSinceMidnight(display) + TICK_SPACING;
    }
  }
}

// One pass of the loop: the key, the wait, the new total with its prints, the marker and perhaps
// an automobile; then the key is carried out. Nothing when the loop goes on. After a stall the
// figures are worked out for the moment instead of adding one increment, which would leave the
// count behind its own arithmetic by the length of the stall.
std::optional<ClockExit> tick(Program& program) {
  Display& display = program.display;
  DebtFigures& figures = program.figures;
  figures.key = pollKey(display);
  const TickArrival arrival = waitForTick(program);
  if (arrival == TickArrival::AfterStall)
    guardStep(display.recovery, [&] { catchUpFigures(program); });
  figures.nextTick = secondsSinceMidnight(display) + TICK_SPACING;
  if (arrival == TickArrival::OnTime) figures.debtNow = figures.debtNow + figures.increment();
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
