// Sleeping on the X server's connection itself. SDL's own wait reads the connection a dozen
// times a call; this one polls it once and leaves the reading to a single pump afterwards.
#pragma once

#include <SDL.h>

#include <optional>

namespace talvex {

class X11Wait {
 public:
  // Nothing unless the window is shown through SDL's X11 driver.
  static std::optional<X11Wait> of(SDL_Window* window);

  // Sends what is queued for the server, then sleeps until the server sends something,
  // wakeFd becomes readable (-1: none) or timeoutMs pass; returns at once when events already
  // wait. True when there may be events to pump; false when the server sent nothing.
  bool sleep(int timeoutMs, int wakeFd) const;
  // Sends what is queued for the server.
  void send() const;

 private:
  explicit X11Wait(void* display) : display_(display) {}
  void* display_;  // the X11 Display, kept opaque so that Xlib's names stay in the source
};

}  // namespace talvex
