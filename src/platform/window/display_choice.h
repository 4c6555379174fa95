// Which of SDL's video drivers the window may use. TALVEX shows itself on an X11 or Wayland
// display; SDL's off-screen and dummy drivers, which it would otherwise fall back to, run the
// program unseen, so they are used only when SDL_VIDEODRIVER names one explicitly (tests do).
#pragma once

#include <string>
#include <vector>

namespace talvex {

// The environment variables that decide where the window can go; empty for an unset variable.
struct DisplayEnvironment {
  std::string requestedDriver;  // SDL_VIDEODRIVER
  std::string x11Display;       // DISPLAY
  std::string waylandDisplay;   // WAYLAND_DISPLAY
  std::string runtimeDir;       // XDG_RUNTIME_DIR, where a Wayland display's name is looked up
};

struct DisplayChoice {
  // The drivers to try, comma-separated in SDL's own order; empty when the user named one.
  std::string drivers;
  // Why there is no display, as one line; empty when the drivers may be tried.
  std::string refusal;
};

DisplayEnvironment currentDisplayEnvironment();

// available: the video drivers SDL was built with, in its order of preference.
DisplayChoice chooseDisplay(const DisplayEnvironment& environment,
                            const std::vector<std::string>& available);

// The one line that says the display the environment names could not be opened, with SDL's
// reason (its line breaks taken out).
std::string displayFailure(const DisplayEnvironment& environment, const std::string& reason);

// Whether the choice would start SDL's Wayland driver, by itself or as SDL_VIDEODRIVER names it.
bool choiceTriesWayland(const DisplayChoice& choice, const DisplayEnvironment& environment);

// The choice for a Wayland compositor that offers no seat, which SDL's Wayland driver cannot
// start on: X11 alone where DISPLAY is set too, otherwise a refusal that says so.
DisplayChoice withoutSeatlessWayland(const DisplayChoice& choice,
                                     const DisplayEnvironment& environment);

// Whether SDL ended up on a driver that shows nothing though none was asked for.
bool invisibleDriverUnasked(const DisplayEnvironment& environment, const std::string& driver);

}  // namespace talvex
