// The parts of the main screen that other screens draw again: the figure panels and lines, the
// info box and the animation frame.
#pragma once

#include "state/program.h"

namespace talvex {

constexpr const char* TOTAL_PICTURE = "$#,###,###,###,###.##";
constexpr const char* BURDEN_PICTURE = "$##,###.##";

// The running total (row 6) and the burden per taxpayer (row 12), computed afresh from debtNow.
void showFigures(Program& program);
// The two framed panels that hold those figures.
void drawSidePanels(Program& program);
// Blanks the lower part of the screen and the chart area.
void clearLowerLeft(Program& program);
// The per-taxpayer label, the empty info box and the per-capita line; leaves colour 14.
void drawFigureLabels(Program& program);
// The empty info box: a black field in a cyan ring.
void drawInfoFrame(Program& program);
// The empty animation frame and the per-capita line; leaves colour 14.
void drawAnimationFrame(Program& program);

// The per-capita line at row 25, column 38, with the figure computed when the screen was built.
void printPerCapitaLine(Program& program);

}  // namespace talvex
