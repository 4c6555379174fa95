// The background screen in the lower part of the main screen, and the full page of background
// data that B leads to from it.
#pragma once

#include "state/program.h"

namespace talvex {

// Blanks the lower part and the chart area and prints nine lines there from column 4 (what the
// program does, what one automobile stands for, the taxpayer and population figures, the keys),
// in the text colour in force. Then it busy-polls for any key, extended keys included, and blanks
// the lower part again. B or b opens showBackgroundData; any other key redraws the command line
// (colour 3), the empty info box, the per-capita line and the debt chart (colour 14 afterwards).
// Either way the key is the screen's own: figures.key is untouched, and no figure changes.
void showBackgroundScreen(Program& program);

// Clears the screen and prints the page of background data with the debt as homes
// (computeHomeFigures from debtNow), then waits in line entry for a 16-bit integer at row 27,
// column 1 ("Redo from start" for anything else, Enter alone accepted) and discards it.
void showBackgroundData(Program& program);

}  // namespace talvex
