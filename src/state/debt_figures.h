// The one record of figures the program shows, and the fiscal-year arithmetic behind them.
#pragma once

#include <cstdint>
#include <string>

#include "display/display.h"

namespace talvex {

constexpr double DEFAULT_DEFICIT = 483000000000.0;
constexpr double DEFAULT_BASE_DEBT = 4217332692117.0;
constexpr float DEFAULT_TAXPAYERS = 112492216.0f;  // the single nearest to 112492218
constexpr float POPULATION = 248709872.0f;

// Every field is zero (the key empty) when the program starts.
struct DebtFigures {
  double deficit = 0;
  // One storage for two figures: the base debt from a load until computeFigures, the per-tick
  // increment from then on. Read it through baseDebt() or increment() to say which is meant.
  double baseDebtOrIncrement = 0;
  float taxpayers = 0;
  float population = 0;
  double debtNow = 0;
  double debtAtYearStart = 0;
  float perTaxpayer = 0;
  float perCapita = 0;
  double carThreshold = 0;
  float nextTick = 0;
  int16_t autoMode = 0;
  int16_t markerShown = 0;
  std::string key;
  float carX = 0;
  int16_t carY = 0;
  int16_t carCount = 0;
  float frameStart = 0;
  float frameSeconds = 0;
  int16_t framePair = 0;
  int16_t vehicleChoice = 0;

  double& baseDebt() { return baseDebtOrIncrement; }
  double& increment() { return baseDebtOrIncrement; }
  double baseDebt() const { return baseDebtOrIncrement; }
  double increment() const { return baseDebtOrIncrement; }
};

// The debt as $100,000 homes on 100-foot lots placed end to end, worked out from debtNow by
// computeHomeFigures for the homes scene and the background data page.
struct HomeFigures {
  double millionHomes = 0;       // whole millions of $100,000 homes
  double milesOfHomes = 0;       // one 100-foot lot per $100,000, 5280 feet to the mile
  int16_t timesAroundEarth = 0;  // whole times around a 24830-mile earth
  double drivingDays = 0;        // whole days of driving past them at 55 mph, 1320 miles a day
};

// From the base figures, today's date and the time of day: the debt now, the per-tick increment
// (stored over the base debt), the first automobile threshold and the burdens.
void computeFigures(Display& display, DebtFigures& figures);

}  // namespace talvex
