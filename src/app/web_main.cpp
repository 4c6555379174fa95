// TALVEX in a web page: the program on the web platform, in the page's stored folder.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "clock/commands.h"
#include "clock/driver.h"
#include "numbers/run_error.h"
#include "platform/web/browser/web_platform.h"
#include "state/program.h"

// Puts the two texts in place (the user's own or the samples) and enters the stored folder.
EM_JS(void, talvex_page_prepare_files, (), { Module.talvexPage.prepareFiles(); });

int main() {
  talvex_page_prepare_files();
  try {
    // The touch strip's command keys come from the table of commands.
    std::vector<talvex::TouchCommand> touchCommands;
    for (const talvex::Command& command : talvex::commands()) {
      touchCommands.push_back({command.keys.front(), command.touchWord});
    }
    talvex::WebPlatform platform(touchCommands);
    // The program's state is large (the surface, the sprite buffers); it lives on the heap.
    auto program = std::make_unique<talvex::Program>(platform);
    talvex::runProgram(*program);
    return 0;
  } catch (const talvex::RunError& error) {
    std::fprintf(stderr, "talvex: %s (error %d)\n", error.what(), error.number());
  }
  return 1;
}
