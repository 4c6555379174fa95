/*
 * Picks the writer by the command's kind and hands it the path with either the surface's pixels or
 * the figures and clock reading. A writer's exception passes through to the caller.
 */
#include "app/sim/script_outputs.h"

#include "app/sim/figures_json.h"
#include "app/sim/png_snapshot.h"
#include "app/sim/surface_dump.h"

namespace talvex {

void writeScriptOutput(const ScriptCommand& command, const Program& program,
                       const ClockReading& clock) {
  const auto& pixels = program.display.surface.pixels;
  switch (command.kind) {
    case CommandKind::Shot:
      writeSurfacePng(command.path, pixels);
      return;
    case CommandKind::Dump:
      writeSurfaceDump(command.path, pixels);
      return;
    case CommandKind::Figures:
      writeFiguresJson(command.path, program.figures, clock);
      return;
    // Key commands have no output file, so nothing is written for them.
    case CommandKind::Keys:
      return;
  }
}

}  // namespace talvex
