// The X screen's size as RandR announces it changing (a monitor swapped, a kiosk's mode change).
// SDL keeps the size it found at its start; where nobody else lays out a full-screen window (a
// bare X server) the window must follow the screen itself.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/platform.h"

namespace talvex {

class X11ScreenWatch {
 public:
  // Nothing unless the window is on X11 with RandR. From here on SDL hands over the window
  // system's own events (SDL_SYSWMEVENT), among them RandR's.
  static std::optional<X11ScreenWatch> of(SDL_Window* window);

  // The screen's new bounds when the event is RandR's news and the screen's size has changed
  // since it was last seen; nothing otherwise.
  std::optional<PixelRect> screenAfter(const SDL_Event& event);

 private:
  X11ScreenWatch(void* display, int eventBase) : display_(display), eventBase_(eventBase) {}
  PixelRect rootBounds() const;

  void* display_;  // the X11 Display, kept opaque so that Xlib's names stay in the source
  int eventBase_;  // RandR's first event number on this display
  PixelRect screen_{};
};

}  // namespace talvex
