// Start-up, and the two ways into the main screen: through the data file or the built-in figures.
#pragma once

#include "clock/run_clock.h"
#include "state/program.h"

namespace talvex {

// Prepares the display and the pictures, once: the surface, the Earth picture, the vehicle and
// digit sprites. The sprites are drawn on the visible screen, which is left cleared.
void startUp(Program& program);

// Installs the error recovery, reads the data file and runs the main screen. A missing data file
// raises error 53, which the driver answers with useDefaultFigures.
ClockExit loadFigures(Program& program);

// Sets the built-in figures and runs the main screen.
ClockExit useDefaultFigures(Program& program);

}  // namespace talvex
