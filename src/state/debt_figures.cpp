#include "state/debt_figures.h"

#include "display/time_of_day.h"
#include "numbers/checked_arithmetic.h"
#include "numbers/number_text.h"
#include "state/fiscal_calendar.h"

namespace talvex {
namespace {

constexpr double FIRST_CAR_MARGIN = 15000.0;
// The tick of 0.11 s as the single constant it is, widened to double.
constexpr double TICK_SECONDS = static_cast<double>(0.11f);  // 0.10999999940395355

}  // namespace

void computeFigures(Display& display, DebtFigures& figures) {
  const ErrorRecovery& recovery = display.recovery;
  const int16_t days = fiscalDayCount(todayText(display));
  const float timeOfDay = secondsSinceMidnight(display);
  figures.nextTick = timeOfDay;

  // A data file or the update dialog can bring figures large enough to overflow; each such step
  // is guarded so that the figures after it are still computed.
  double growth = 0;
  guardStep(recovery, [&] {
    // days stays below 1,000, so the long product cannot overflow; the sum with the single time
    // of day is exact in a double.
    const double elapsedSeconds = timeOfDay + static_cast<double>(days * SECONDS_PER_DAY);
    growth = overflowChecked(elapsedSeconds * figures.deficit / SECONDS_PER_YEAR);
  });
  guardStep(recovery, [&] { figures.debtNow = overflowChecked(figures.baseDebt() + growth); });
  figures.debtAtYearStart = figures.baseDebt();
  guardStep(recovery,
            [&] { figures.carThreshold = overflowChecked(figures.debtNow + FIRST_CAR_MARGIN); });
  figures.increment() = figures.deficit / SECONDS_PER_YEAR * TICK_SECONDS;
  guardStep(recovery, [&] {
    figures.perTaxpayer = toSingle(divideChecked(figures.debtNow, figures.taxpayers));
  });
  figures.population = POPULATION;
  guardStep(recovery, [&] {
    figures.perCapita = toSingle(divideChecked(figures.debtNow, figures.population));
  });
}

}  // namespace talvex
