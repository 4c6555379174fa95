#include "platform/window/x11_screen_watch.h"

#include <SDL_syswm.h>
#include <X11/extensions/Xrandr.h>

namespace talvex {
namespace {

::Display* xDisplay(void* display) {
  return static_cast<::Display*>(display);
}

}  // namespace

std::optional<X11ScreenWatch> X11ScreenWatch::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  ::Display* display = info.info.x11.display;
  int eventBase = 0, errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return std::nullopt;
  // A selection replaces this client's earlier one on the root: SDL's own news of outputs that
  // come and go stays selected beside the rest.
  XRRSelectInput(display, DefaultRootWindow(display),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  X11ScreenWatch watch(display, eventBase);
  watch.screen_ = watch.rootBounds();
  return watch;
}

std::optional<PixelRect> X11ScreenWatch::screenAfter(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  XEvent copy = event.syswm.msg->msg.x11.event;
  // Which of RandR's events a change brings differs between servers (a screen change, a CRTC's
  // or an output's): after any of them the root window says how large the screen is now.
  if (copy.type < eventBase_ || copy.type >= eventBase_ + RRNumberEvents) return std::nullopt;
  XRRUpdateConfiguration(&copy);  // Xlib's own figures of the screen follow the change too
  const PixelRect now = rootBounds();
  if (now == screen_ || now.width == 0) return std::nullopt;
  screen_ = now;
  return now;
}

PixelRect X11ScreenWatch::rootBounds() const {
  ::Display* display = xDisplay(display_);
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border,
                   &depth) == 0) {
    return {};
  }
  return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace talvex
