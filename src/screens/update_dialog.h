// The update dialog: new base figures typed in the lower part of the main screen, and on request
// saved to the data file.
#pragma once

#include "state/program.h"

namespace talvex {

// Asks on rows 22 and 23 for the base debt, the deficit and the taxpayers, each over a field of
// underscores; an answer of exactly zero (an empty entry included) takes the built-in figure the
// question shows, every other answer stays as typed. Then asks whether to save: exactly "y" or
// "Y" writes the three figures to the data file, any other answer saves nothing. A save that
// fails says on row 22 that the figures could not be saved to TALVEXIN.DAT and why, and waits
// for a key on row 23. Closes by blanking the lower left, computing the figures
// afresh and drawing the figure labels and an empty info box. Texts are printed in the current
// colour; the dialog leaves colour 14.
void runUpdateDialog(Program& program);

}  // namespace talvex
