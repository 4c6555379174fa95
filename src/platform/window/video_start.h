// Starting SDL's video on the window system the program runs under. On Linux that is the X11 or
// Wayland display the environment names, and nowhere else; on Windows, the desktop.
#pragma once

#include <string>

namespace talvex {

// Starts SDL's video subsystem; throws WindowUnavailable (window_platform.h), with one line that
// says why, when there is no display to open the window on.
void startVideo();

// The one line that says the window could not be opened on the display video started on, with
// SDL's reason.
std::string videoFailure(const std::string& reason);

}  // namespace talvex
