#include "platform/window/x11_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace talvex {
namespace {

::Display* xDisplay(void* display) {
  return static_cast<::Display*>(display);
}

}  // namespace

std::optional<X11Wait> X11Wait::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Wait(info.info.x11.display);
}

void X11Wait::send() const {
  XFlush(xDisplay(display_));
}

bool X11Wait::sleep(int timeoutMs, int wakeFd) const {
  ::Display* display = xDisplay(display_);
  XFlush(display);
  // Events that Xlib has read already (a present waits for the server's reply and reads what
  // came before it) or that SDL holds would not wake a poll.
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return true;
  pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // Interrupted by a signal, it returns early: the caller looks at the stop flag.
  const int ready = poll(watched, wakeFd >= 0 ? 2 : 1, timeoutMs);
  return ready != 0 && (ready < 0 || watched[0].revents != 0);
}

}  // namespace talvex
