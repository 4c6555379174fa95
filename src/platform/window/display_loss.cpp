#include "platform/window/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client.h>

#include <cstdlib>

namespace talvex {

// Xlib's error handler is one for the whole process: the watch of the one window there is.
struct DisplayLoss::X11Watch {
  ::Display* display = nullptr;
  ::Window window = 0;
  XErrorHandler previous = nullptr;
  bool destroyed = false;

  static X11Watch* current;

  // An error about the window means it is no longer there; what follows from that (about its
  // pictures, its input, its destruction at the end) is passed over too. Every other error is
  // the earlier handler's, as before.
  static int onError(::Display* display, XErrorEvent* error) {
    X11Watch* watch = current;
    if (watch != nullptr && display == watch->display &&
        (watch->destroyed || error->resourceid == watch->window)) {
      watch->destroyed = true;
      return 0;
    }
    return watch != nullptr && watch->previous != nullptr ? watch->previous(display, error) : 0;
  }
};

DisplayLoss::X11Watch* DisplayLoss::X11Watch::current = nullptr;

DisplayLoss::DisplayLoss(SDL_Window* window) : window_(window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  x11_ = std::make_unique<X11Watch>();
  x11_->display = info.info.x11.display;
  x11_->window = info.info.x11.window;
  X11Watch::current = x11_.get();
  x11_->previous = XSetErrorHandler(X11Watch::onError);
}

DisplayLoss::~DisplayLoss() {
  if (x11_ == nullptr) return;
  // SDL puts back the handler it found when its video shuts down; that one stays.
  const XErrorHandler current = XSetErrorHandler(x11_->previous);
  if (current != X11Watch::onError) XSetErrorHandler(current);
  X11Watch::current = nullptr;
}

std::string DisplayLoss::connectionLost() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
    return "";
  }
  if (wl_display_get_error(info.info.wl.display) == 0) return "";
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return std::string("the connection to the Wayland compositor at WAYLAND_DISPLAY=") +
         (name == nullptr ? "wayland-0" : name) + " was lost";
}

void DisplayLoss::settle() const {
  if (x11_ != nullptr) XSync(x11_->display, False);
}

bool DisplayLoss::windowDestroyed() const {
  return x11_ != nullptr && x11_->destroyed;
}

}  // namespace talvex
