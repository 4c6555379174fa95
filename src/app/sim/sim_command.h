// talvex-sim from its arguments to its exit code.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace talvex {

// Exit codes: 0 when the run ended (by the script or by the program), 1 when an error escaped
// the program or an output could not be written, 2 for a bad command line, an unreadable script,
// a malformed script line or a folder that cannot be entered, and then nothing runs.
// The ending line goes to out, every complaint to err. Changes the current directory.
int runSimCommand(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& err);

}  // namespace talvex
