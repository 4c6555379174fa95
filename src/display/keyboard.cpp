/*
 * Turns waiting keystrokes into key text; waiting for a key just repeats the poll, so the changed
 * surface is presented again on every pass.
 */
#include "display/keyboard.h"

#include <optional>

namespace talvex {

std::string pollKey(Display& display) {
  presentChanges(display);
  const std::optional<KeyStroke> key = display.platform.nextKey();
  if (!key) return {};
  if (key->character != 0) return std::string(1, static_cast<char>(key->character));
  return std::string{'\0', static_cast<char>(key->scanCode)};
}

std::string waitForKey(Display& display) {
  std::string key;
  while (key.empty()) key = pollKey(display);
  return key;
}

}  // namespace talvex
