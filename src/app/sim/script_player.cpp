#include "app/sim/script_player.h"

#include <exception>

namespace talvex {

ScriptPlayer::ScriptPlayer(const Script& script, WriteOutput writeOutput)
    : script_(script),
      writeOutput_(std::move(writeOutput)),
      written_(script.commands.size(), false) {}

void ScriptPlayer::scheduleOn(VirtualPlatform& platform) {
  for (size_t index = 0; index < script_.commands.size(); ++index) {
    const ScriptCommand& command = script_.commands[index];
    if (command.kind == CommandKind::Keys) {
      // One action for the whole command, however long: a closure per key would cost a
      // hundred bytes or so for every character of a `type` line.
      platform.at(command.moment, [&platform, &command] {
        // Typed as on the PC: while the program is busy, a sixteenth waiting key is lost.
        for (const KeyStroke& key : command.keys) platform.typeKey(key);
      });
      continue;
    }
    platform.at(command.moment, [this, index] {
      // Thrown from inside a clock read or key poll, this ends the run as the script's end does.
      if (!writeOutput(index)) throw ProgramStopped();
    });
  }
  platform.stopAt(script_.endMoment);
}

void ScriptPlayer::writeOutstandingOutputs() {
  for (size_t index = 0; index < script_.commands.size(); ++index) {
    if (script_.commands[index].kind == CommandKind::Keys || written_[index]) continue;
    if (!writeOutput(index)) return;
  }
}

bool ScriptPlayer::writeOutput(size_t index) {
  if (failure_) return false;
  const ScriptCommand& command = script_.commands[index];
  try {
    writeOutput_(command);
    written_[index] = true;
    return true;
  } catch (const std::exception& error) {
    failure_ = "line " + std::to_string(command.lineNumber) + ": " + error.what();
    return false;
  }
}

}  // namespace talvex
