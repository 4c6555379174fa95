// The files a script's shot, dump and figures commands write.
#pragma once

#include "app/sim/script.h"
#include "state/program.h"

namespace talvex {

// Writes command's output from the program's state as it is now: the surface as the core holds
// it, the figures record, and the clock as read without moving it. Throws std::runtime_error
// naming the file when it cannot be written.
void writeScriptOutput(const ScriptCommand& command, const Program& program,
                       const ClockReading& clock);

}  // namespace talvex
