// What the main loop does with a key.
#pragma once

#include "clock/program.h"
#include "clock/run_clock.h"

namespace talvex {

enum class CommandResult { Continue, Restart, Quit };

// Carries out figures.key as a command of the main screen. The help menu's key is carried out
// in turn, after the screen it covered is redrawn. Keys that are no command are dropped.
CommandResult dispatchKey(Program& program);

}  // namespace talvex
