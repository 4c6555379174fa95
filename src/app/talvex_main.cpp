// TALVEX in a window: the program on the window platform, in the current directory or --dir.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "clock/driver.h"
#include "numbers/run_error.h"
#include "platform/window/window_platform.h"
#include "state/program.h"

namespace {

int runInWindow(const talvex::CommandLine& commandLine) {
  try {
    talvex::WindowPlatform platform(talvex::WindowOptions{.fullScreen = commandLine.fullScreen});
    // The program's state is large (the surface, the sprite buffers); it lives on the heap.
    auto program = std::make_unique<talvex::Program>(platform);
    talvex::runProgram(*program);  // ends by Q or by the window being closed alike
    if (!platform.displayLost().empty()) {
      std::fprintf(stderr, "talvex: %s\n", platform.displayLost().c_str());
      return talvex::EXIT_COULD_NOT_RUN;
    }
    return talvex::EXIT_ENDED;
  } catch (const talvex::RunError& error) {
    std::fprintf(stderr, "talvex: %s (error %d)\n", error.what(), error.number());
  } catch (const talvex::WindowUnavailable& error) {
    std::fprintf(stderr, "talvex: %s\n", error.what());
  }
  return talvex::EXIT_COULD_NOT_RUN;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return talvex::runTalvexCommand(arguments, std::cout, std::cerr, runInWindow);
}
