// talvex-sim: TALVEX on a virtual clock, driven by a script (see README.md).
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/sim_command.h"
#include "platform/files/path_text.h"
#include "platform/files/standard_streams.h"

int main(int argc, char** argv) {
  // Its lines are compared byte for byte with the simulator of another system.
  talvex::printBytesAsWritten();
  // Names in any language: the arguments in UTF-8, whatever the system's code page.
  const std::vector<std::string> texts = talvex::programArguments(argc, argv);
  const std::vector<std::string_view> arguments(texts.begin(), texts.end());
  return talvex::runSimCommand(arguments, std::cout, std::cerr);
}
