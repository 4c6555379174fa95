// TALVEX in a window: the program on the window platform, in the current directory or --dir.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return talvex::runTalvexCommand(arguments, std::cout, std::cerr,
                                  [](const talvex::CommandLine& commandLine) {
                                    return talvex::runInWindow(commandLine, std::cerr);
                                  });
}
