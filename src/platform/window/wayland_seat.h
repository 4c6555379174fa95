// Whether a Wayland compositor offers a seat (keyboard and pointer). SDL 2.26 crashes inside its
// Wayland start-up on a compositor without one (weston's headless back end is such a one), so
// the window asks first, on a connection of its own.
#pragma once

#include <optional>

namespace talvex {

// Connects to the compositor WAYLAND_DISPLAY names, reads its globals and disconnects: whether
// one is a wl_seat, or nothing when the compositor cannot be reached or handed the program a
// connection of its own (WAYLAND_SOCKET), which only SDL may take.
std::optional<bool> waylandOffersSeat();

}  // namespace talvex
