/*
 * Wires a virtual platform, the program and a script player together, runs the program to its end
 * and collects the result.
 */
#include "app/sim/run_simulation.h"

#include <memory>

#include "app/sim/script_outputs.h"
#include "app/sim/script_player.h"

namespace talvex {

SimulationResult runSimulation(const Script& script, const VirtualPlatform::Start& start) {
  // Both hold a whole surface; they live on the heap rather than the stack.
  const auto platform = std::make_unique<VirtualPlatform>(start);
  // The program is built on the platform, so it is declared after it and destroyed before it.
  const auto program = std::make_unique<Program>(*platform);
  ScriptPlayer player(script, [&](const ScriptCommand& command) {
    writeScriptOutput(command, *program, platform->peekClock());
  });
  // The script must be scheduled before runProgram, which returns only when the run is over.
  player.scheduleOn(*platform);
  SimulationResult result;
  result.end = runProgram(*program);
  if (result.end == ProgramEnd::Quit) player.writeOutstandingOutputs();
  result.outputFailure = player.outputFailure();
  return result;
}

const char* endingLine(ProgramEnd end) {
  return end == ProgramEnd::Quit ? "ended by the program" : "script finished";
}

}  // namespace talvex
