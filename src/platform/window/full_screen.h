// The window's full screen, switched on and off. Where the window system takes the request (a
// window manager on X11, any Wayland compositor) SDL asks for it; on an X server without a
// window manager, where nobody would, the window covers its display by itself and gives the
// place back afterwards.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/platform.h"

namespace talvex {

class FullScreen {
 public:
  explicit FullScreen(SDL_Window* window) : window_(window) {}

  // Into full screen from a window, or back to the window as it was.
  void toggle();
  bool active() const { return active_; }
  // The screen has become the given size: a full screen of the window's own covers it anew (a
  // window manager's follows by itself), and a window stays inside it (screen_fit.h).
  void screenChanged(const PixelRect& screen);

 private:
  void enter();
  void leave();
  void cover(const SDL_Rect& display);
  void keepInside(const PixelRect& screen);

  SDL_Window* window_;
  bool active_ = false;
  bool placedItself_ = false;  // this full screen is the window's own doing
  SDL_Rect windowed_{};        // where the window was before it covered the display itself
  // The screen as it last changed; SDL's own figure stays the one it found at its start.
  std::optional<PixelRect> screen_;
};

}  // namespace talvex
