// The main screen and its real-time loop.
#pragma once

#include "state/program.h"

namespace talvex {

enum class ClockExit {
  Restart,  // a command ran: the main screen starts again through the data file
  Quit,     // Q: the program ends
};

// Builds the main screen over what is on the surface (it is not cleared first) and runs the tick
// loop until a command asks for a restart or the program's end.
ClockExit runClock(Program& program);

}  // namespace talvex
