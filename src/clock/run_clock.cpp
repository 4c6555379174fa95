#include "clock/run_clock.h"

#include <optional>

#include "clock/commands.h"
#include "clock/main_screen.h"
#include "clock/place_car.h"
#include "display/keyboard.h"
#include "display/time_of_day.h"
#include "pictures/debt_chart.h"
#include "pictures/screen_parts.h"

namespace talvex {
namespace {

constexpr float MIDNIGHT_GUARD = 0.3f;
// A tick that comes this much later than it was due follows a stall of the whole program (a
// hidden page's slowed timers, a sleeping machine, a clock set forward), not the ordinary rhythm
// of the loop.
constexpr double STALL_SECONDS = 1.0;
// While the loop waits, the time lies at most one tick spacing before the tick; a reading further
// before it comes from a clock set back.
constexpr double EARLY_SECONDS = 0.5;

enum class TickArrival { OnTime, AfterStall };

// Whether a reading lies too far after or before the tick due, judged by the date and the time of
// day together: a step of whole days leaves the time of day as it was.
bool isStall(const Program& program, ClockMoment now) {
  const double lateness = secondsFrom(program.nextTickDay, program.figures.nextTick, now);
  return lateness > STALL_SECONDS || lateness < -EARLY_SECONDS;
}

// A busy wait on the clock until nextTick. Just after midnight the time of day has fallen back
// below a nextTick near 86400, so while it is below the guard the tick is moved up to it. A
// reading far from the tick ends the wait at once as a stall.
TickArrival waitForTick(Program& program) {
  Display& display = program.display;
  for (;;) {
    const ClockMoment now = readClockMoment(display);
    if (isStall(program, now)) return TickArrival::AfterStall;
    if (!(now.timeOfDay < program.figures.nextTick)) return TickArrival::OnTime;
    if (secondsSinceMidnight(display) < MIDNIGHT_GUARD) scheduleTick(program, TICK_SPACING);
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
  scheduleTick(program, TICK_SPACING);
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
