// talvex-sim: TALVEX on a virtual clock, driven by a script (see README.md).
#include <iostream>
#include <string_view>
#include <vector>

#include "app/sim/sim_command.h"
#include "platform/files/standard_streams.h"

int main(int argc, char** argv) {
  // Its lines are compared byte for byte with the simulator of another system.
  talvex::printBytesAsWritten();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return talvex::runSimCommand(arguments, std::cout, std::cerr);
}
