// The parts of the main screen that other screens draw again: the figure panels and lines, the
// info box and the animation frame.
#pragma once

#include "state/program.h"

namespace talvex {

constexpr const char* TOTAL_PICTURE = "$#,###,###,###,###.##";
constexpr const char* BURDEN_PICTURE = "$##,###.##";
// What a screen that waits for any key says.
constexpr const char* PRESS_ANY_KEY = "Press any key to continue.";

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
// The command line on row 30 in colour 3 (cyan), left in force.
void printCommandLine(Program& program);
// The title of the automobile animation over its frame, in the colour in force.
void printAnimationTitle(Program& program);
// The label over the burden per taxpayer, in the colour in force.
void printBurdenLabel(Program& program);

}  // namespace talvex
