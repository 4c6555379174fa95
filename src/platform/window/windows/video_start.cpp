// On Windows there is one desktop and SDL's own driver for it: nothing to choose.
#include "platform/window/video_start.h"

#include <SDL.h>

#include "platform/window/window_platform.h"

namespace talvex {

void startVideo() {
  // Ctrl+C and the console's close are the platform's own (StopSignals); SDL is not to catch
  // them too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowUnavailable(videoFailure(SDL_GetError()));
}

std::string videoFailure(const std::string& reason) {
  return "cannot open the window" + (reason.empty() ? std::string() : ": " + reason);
}

}  // namespace talvex
