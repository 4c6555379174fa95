// The value labels 1-10 of the debt chart, printed once and captured, because the chart's label
// rows do not fall on the text grid.
#pragma once

#include "state/program.h"

namespace talvex {

// Prints each number at the top-left corner in the current text colour (start-up sets 10) and
// captures it: labels 1-9 as 9 x 17 pixels, label 10 as 25 x 17, the glyphs in the top-left
// corner and every other pixel colour 0. Leaves the screen cleared, the cursor at row 1 column 1.
void makeDigitSprites(Program& program);

}  // namespace talvex
