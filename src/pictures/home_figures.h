// The debt as $100,000 homes on 100-foot lots placed end to end: the figures that the homes scene
// and the background data page print.
#pragma once

#include <cstdint>

#include "clock/program.h"

namespace talvex {

// Field of the miles figure: 9 positions with thousands commas.
constexpr const char* MILES_PICTURE = "#,###,###";

struct HomeFigures {
  double millionHomes = 0;       // whole millions of $100,000 homes
  double milesOfHomes = 0;       // one 100-foot lot per $100,000, 5280 feet to the mile
  int16_t timesAroundEarth = 0;  // whole times around a 24830-mile earth
  double drivingDays = 0;        // whole days of driving past them at 55 mph, 1320 miles a day
};

// Fills homes from program.figures.debtNow. Each figure is one step: a debt so large that
// timesAroundEarth passes 32767 raises error 6 "Overflow", and with the recovery in force that
// figure keeps the value it had in homes while the others are still worked out.
void computeHomeFigures(Program& program, HomeFigures& homes);

}  // namespace talvex
