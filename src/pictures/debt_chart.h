// The bar chart of the debt from FY80 to FY98 in the lower left of the main screen, and its live
// marker at the FY93 position.
#pragma once

#include "state/program.h"

namespace talvex {

// Draws the whole chart from the digit sprites (made by makeDigitSprites) and fixed figures. Sets
// the text colour to 10 while drawing and leaves it at 14; moves the text cursor. Drawing it again
// gives the same picture.
void drawDebtChart(Program& program);

// The white mark in the gap between the FY92 and FY94 bars, 3 pixels higher for each
// $100,000,000,000 the debt has grown since the fiscal year began; sets markerShown to 1.
void chartMarkerOn(Program& program);

// Covers the mark of the same height, and the row above it, in the chart's grey; sets
// markerShown to 0.
void chartMarkerOff(Program& program);

}  // namespace talvex
