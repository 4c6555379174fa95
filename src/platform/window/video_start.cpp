#include "platform/window/video_start.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/window/display_choice.h"
#include "platform/window/wayland_seat.h"
#include "platform/window/window_platform.h"

namespace talvex {
namespace {

// The drivers SDL was built with, in its order of preference.
std::vector<std::string> availableVideoDrivers() {
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) drivers.emplace_back(SDL_GetVideoDriver(i));
  return drivers;
}

}  // namespace

void startVideo() {
  const DisplayEnvironment environment = currentDisplayEnvironment();
  DisplayChoice choice = chooseDisplay(environment, availableVideoDrivers());
  // SDL's Wayland start-up crashes on a compositor without a seat: it is asked first.
  if (choice.refusal.empty() && choiceTriesWayland(choice, environment) &&
      waylandOffersSeat() == false) {
    choice = withoutSeatlessWayland(choice, environment);
  }
  if (!choice.refusal.empty()) throw WindowUnavailable(choice.refusal);
  if (!choice.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
  // SIGINT and SIGTERM are the platform's own (StopSignals); SDL is not to catch them too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw WindowUnavailable(displayFailure(environment, SDL_GetError()));
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (invisibleDriverUnasked(environment, driver == nullptr ? "" : driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnavailable(displayFailure(environment, "only an invisible video driver started"));
  }
}

std::string videoFailure(const std::string& reason) {
  return displayFailure(currentDisplayEnvironment(), reason);
}

}  // namespace talvex
