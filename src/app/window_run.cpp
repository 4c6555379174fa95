#include "app/window_run.h"

#include <memory>

#include "app/message_text.h"
#include "clock/driver.h"
#include "numbers/run_error.h"
#include "platform/window/window_platform.h"
#include "state/program.h"

namespace talvex {

int runInWindow(const CommandLine& commandLine, std::ostream& err) {
  try {
    WindowPlatform platform(WindowOptions{.fullScreen = commandLine.fullScreen});
    // The program's state is large (the surface, the sprite buffers); it lives on the heap.
    auto program = std::make_unique<Program>(platform);
    runProgram(*program);  // ends by Q or by the window being closed alike
    if (!platform.displayLost().empty()) {
      err << "talvex: " << escapedForMessage(platform.displayLost()) << '\n';
      err.flush();
      return EXIT_COULD_NOT_RUN;
    }
    return EXIT_ENDED;
  } catch (const RunError& error) {
    err << "talvex: " << error.what() << " (error " << error.number() << ")\n";
  } catch (const WindowUnavailable& error) {
    // The line names displays from the environment and quotes SDL's words: never raw bytes.
    err << "talvex: " << escapedForMessage(error.what()) << '\n';
  }
  err.flush();
  return EXIT_COULD_NOT_RUN;
}

}  // namespace talvex
