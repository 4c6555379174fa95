// The display going away under the window. A Wayland compositor that ends breaks the connection,
// which SDL reports as a plain quit; the program must tell it from the user's close. On X11 a
// window destroyed by another program (xdotool windowclose, a window manager's kill of the
// window) makes every later request about it an X error, which Xlib would print and end on.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace talvex {

class DisplayLoss {
 public:
  // Watches the window's display; on X11 it takes over the X error handler until destroyed.
  explicit DisplayLoss(SDL_Window* window);
  ~DisplayLoss();
  DisplayLoss(const DisplayLoss&) = delete;
  DisplayLoss& operator=(const DisplayLoss&) = delete;

  // Why SDL's quit is no close by the user: the one line that says the connection to the
  // compositor was lost, or empty when it is still there.
  std::string connectionLost() const;
  // Whether another program destroyed the window on X11; it ends the program as a close does.
  bool windowDestroyed() const;
  // Sends what is queued for the X server and takes its answers, errors included, while this
  // watch still holds: after the window is destroyed, before SDL shuts its video down (and puts
  // back the error handler it found).
  void settle() const;

 private:
  struct X11Watch;
  SDL_Window* window_;
  std::unique_ptr<X11Watch> x11_;
};

}  // namespace talvex
