// The debt as $100,000 homes on 100-foot lots placed end to end: the figures that the homes scene
// and the background data page print.
#pragma once

#include "state/program.h"

namespace talvex {

// Field of the miles figure: 9 positions with thousands commas.
constexpr const char* MILES_PICTURE = "#,###,###";

// Fills program.homeFigures from program.figures.debtNow, in the order of its fields. A debt so
// large that timesAroundEarth passes 32767 raises error 6 "Overflow" there: the screens that show
// the figures take the whole computation as one step, so the figures after it keep their values.
void computeHomeFigures(Program& program);

}  // namespace talvex
