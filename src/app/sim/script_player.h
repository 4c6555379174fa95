// Plays a checked script on a virtual platform: keys queued and outputs written at their moments,
// and the stop at the script's end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {

class ScriptPlayer {
 public:
  // Writes one shot, dump or figures output from the state as it is when called; throws
  // std::exception when the file cannot be written.
  using WriteOutput = std::function<void(const ScriptCommand&)>;

  // script must outlive the player.
  ScriptPlayer(const Script& script, WriteOutput writeOutput);

  // Once, before the run. Each command is one action at its moment (a key command types all its
  // keys then, into the platform's 15-key buffer, so that the schedule costs the same for one key
  // or a million), so commands of one moment keep their script order; the platform stops the
  // program at the script's end moment. An output that fails stops the program at once.
  void scheduleOn(VirtualPlatform& platform);

  // After the program ended by itself: writes, in script order, the outputs it did not live to
  // reach, all from the state it left.
  void writeOutstandingOutputs();

  // "line N: why" for the first output that could not be written; later outputs were skipped.
  const std::optional<std::string>& outputFailure() const { return failure_; }

 private:
  // Writes one output; on failure records it and answers false.
  bool writeOutput(size_t index);

  const Script& script_;
  WriteOutput writeOutput_;
  std::vector<bool> written_;
  std::optional<std::string> failure_;
};

}  // namespace talvex
