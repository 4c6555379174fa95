// Whether anyone on an X server takes a window's full-screen request: only a window manager
// that follows the freedesktop conventions does, and a bare X server (an xinit kiosk) has none.
#pragma once

#include <SDL.h>

namespace talvex {

// False only when the window is on X11 and no running window manager announces full-screen
// support; true on every other window system, where the compositor itself answers the request.
bool fullScreenRequestsHonoured(SDL_Window* window);

}  // namespace talvex
