// TALVEX in a window: the program on the window platform, in the current directory.
#include <cstdio>
#include <memory>

#include "clock/driver.h"
#include "numbers/run_error.h"
#include "platform/window/window_platform.h"
#include "state/program.h"

int main() {
  try {
    talvex::WindowPlatform platform;
    // The program's state is large (the surface, the sprite buffers); it lives on the heap.
    auto program = std::make_unique<talvex::Program>(platform);
    talvex::runProgram(*program);  // ends by Q or by the window being closed alike
    return 0;
  } catch (const talvex::RunError& error) {
    std::fprintf(stderr, "talvex: %s (error %d)\n", error.what(), error.number());
  } catch (const talvex::WindowUnavailable& error) {
    std::fprintf(stderr, "talvex: %s\n", error.what());
  }
  return 1;
}
