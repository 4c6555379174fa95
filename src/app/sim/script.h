// A simulation script, read and checked in full before anything runs: the keys to queue and the
// outputs to write, each at the virtual moment the script has reached with its waits.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/virtual/virtual_platform.h"

namespace talvex {

enum class CommandKind : uint8_t {
  Keys,     // `type` and `key`
  Shot,     // the surface as a PNG
  Dump,     // the surface as raw colour indices
  Figures,  // DebtFigures and the virtual clock as JSON
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Keys;
  int64_t moment = 0;           // microseconds of virtual time since the start
  std::vector<KeyStroke> keys;  // Keys only
  std::string path;             // the outputs only
  int lineNumber = 0;
};

struct Script {
  std::vector<ScriptCommand> commands;  // in script order, so moments never decrease
  int64_t endMoment = 0;                // where the waits end: the simulator stops the program
};

// A line that is not a command; what() is the complaint without the line number.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int lineNumber, const std::string& message)
      : std::runtime_error(message), lineNumber_(lineNumber) {}
  int lineNumber() const { return lineNumber_; }

 private:
  int lineNumber_;
};

// The longest a script may run in virtual time, all its waits together (about 31 years).
constexpr int64_t LONGEST_SCRIPT_MICROSECONDS = 1'000'000'000LL * 1'000'000;

// Reads the whole script; throws ScriptError at the first bad line. A line ending in CR LF is
// read as if it ended in LF.
Script parseScript(std::istream& input);

// A `wait` argument: a decimal like 2, 0.25 or .5 as microseconds, rounded to the nearest one;
// nothing when it is not such a decimal or exceeds LONGEST_SCRIPT_MICROSECONDS.
std::optional<int64_t> parseWaitMicroseconds(std::string_view text);

}  // namespace talvex
