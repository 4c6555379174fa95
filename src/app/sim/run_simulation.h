// A whole simulated run: the program from start-up on a virtual platform, played by a script.
#pragma once

#include <optional>
#include <string>

#include "app/sim/script.h"
#include "clock/driver.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {

struct SimulationResult {
  ProgramEnd end = ProgramEnd::Stopped;      // Quit: the program ended by itself
  std::optional<std::string> outputFailure;  // the first output that could not be written
};

// Runs the program in the current directory until it quits or the script ends. A RunError that
// escapes the program propagates.
SimulationResult runSimulation(const Script& script, const VirtualPlatform::Start& start);

// The line the simulator prints when the run is over.
const char* endingLine(ProgramEnd end);

}  // namespace talvex
