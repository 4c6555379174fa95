// The debt as $100,000 homes on 100-foot lots placed end to end: the figures that the homes scene
// and the background data page print.
#pragma once

#include "state/program.h"

namespace talvex {

// Field of the miles figure: 9 positions with thousands commas.
constexpr const char* MILES_PICTURE = "#,###,###";

// Fills program.homeFigures afresh from program.figures.debtNow, in the order of its fields, each
// figure one step. A debt so large that timesAroundEarth passes 32767 raises error 6 "Overflow"
// there: once the recovery is installed that figure stays 0 and the others are worked out; before
// it, the error leaves the call.
void computeHomeFigures(Program& program);

}  // namespace talvex
