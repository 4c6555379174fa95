// What the main loop does with a key.
#pragma once

#include <optional>

#include "clock/run_clock.h"
#include "state/program.h"

namespace talvex {

// Carries out figures.key as a command of the main screen. The help menu's key is carried out
// in turn, after the screen it covered is redrawn. Keys that are no command are dropped.
// Nothing when the loop goes on; otherwise how the main screen is left.
std::optional<ClockExit> dispatchKey(Program& program);

}  // namespace talvex
