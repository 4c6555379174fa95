#include "platform/window/wayland_seat.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace talvex {
namespace {

void noteGlobal(void* seatSeen, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
                uint32_t /*version*/) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(seatSeen) = true;
}

void ignoreRemoval(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener REGISTRY_LISTENER = {noteGlobal, ignoreRemoval};

}  // namespace

std::optional<bool> waylandOffersSeat() {
  // A connection handed over by the compositor (WAYLAND_SOCKET) can be taken only once: SDL's.
  if (std::getenv("WAYLAND_SOCKET") != nullptr) return std::nullopt;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return std::nullopt;
  bool seatSeen = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &REGISTRY_LISTENER, &seatSeen);
  // One round trip: the compositor sends every global before it answers.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!answered) return std::nullopt;
  return seatSeen;
}

}  // namespace talvex
