// The whole program from start-up to its end.
#pragma once

#include "state/program.h"

namespace talvex {

enum class ProgramEnd {
  Quit,     // the user pressed Q
  Stopped,  // the platform stopped the run (window closed, simulation over)
};

// Start-up, then the main screen, restarted after every command, until Q or a stop. The display
// is restored when it returns. An error before the recovery is installed propagates as RunError.
ProgramEnd runProgram(Program& program);

}  // namespace talvex
