#include "platform/window/x11_window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <optional>

namespace talvex {
namespace {

// One value of a property on a window, of the given type; nothing when it is not set.
std::optional<unsigned long> firstOf(::Display* display, ::Window window, Atom property,
                                     Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count,
                         &remaining, &data) != Success) {
    return std::nullopt;
  }
  std::optional<unsigned long> value;
  if (data != nullptr && actualType == type && format == 32 && count == 1) {
    value = *reinterpret_cast<unsigned long*>(data);
  }
  if (data != nullptr) XFree(data);
  return value;
}

bool listHolds(::Display* display, ::Window window, Atom property, Atom wanted) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &actualType, &format,
                         &count, &remaining, &data) != Success) {
    return false;
  }
  bool found = false;
  if (data != nullptr && actualType == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<unsigned long*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return found;
}

// A window manager names a check window on the root and the check window names itself; a
// check window left behind by one that has ended is gone or names nothing.
bool windowManagerRuns(::Display* display, ::Window root, Atom check) {
  const std::optional<unsigned long> named = firstOf(display, root, check, XA_WINDOW);
  if (!named || *named == 0) return false;
  // Asking a window that is gone would raise an X error: look it up among the root's children.
  ::Window rootReturn = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0) return false;
  bool exists = false;
  for (unsigned int i = 0; i < count && !exists; ++i) exists = children[i] == *named;
  if (children != nullptr) XFree(children);
  return exists && firstOf(display, *named, check, XA_WINDOW) == named;
}

}  // namespace

bool fullScreenRequestsHonoured(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  ::Display* display = info.info.x11.display;
  const ::Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (check == None || supported == None || fullScreen == None) return false;
  return windowManagerRuns(display, root, check) && listHolds(display, root, supported, fullScreen);
}

}  // namespace talvex
