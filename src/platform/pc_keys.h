// The PC keyboard's codes for TALVEX's own key names: the second of the two key tables (the first,
// physical key to key name, belongs to each platform).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace talvex {

enum class PcKey : uint8_t {
  Enter,
  Escape,
  Backspace,
  Tab,
  Space,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};

enum class KeyModifier : uint8_t { None, Shift, Ctrl, Alt };

// The keystroke the PC delivers for a named key with one modifier held; nothing for combinations
// the PC keyboard buffer never receives (for example Alt+Enter is taken by the window).
std::optional<KeyStroke> pcKeyStroke(PcKey key, KeyModifier modifier);

// A named key and the modifier held with it.
struct NamedKeyStroke {
  PcKey key;
  KeyModifier modifier;
  bool operator==(const NamedKeyStroke&) const = default;
};

// The named key whose keystroke is 0 and scanCode, the plain form first (Shift gives the same code
// as the plain key for the cursor and editing keys); nothing for a code no named key gives.
std::optional<NamedKeyStroke> pcKeyOfScanCode(uint8_t scanCode);

// Ctrl with a letter (either case) gives its control code, 1-26.
KeyStroke ctrlLetter(char letter);
// Alt with a letter (either case) gives 0 and the letter key's scan code.
KeyStroke altLetter(char letter);

// The key named as in the simulator's scripts ("Enter", "PgUp", "F7", ...); nothing if unknown.
std::optional<PcKey> pcKeyNamed(std::string_view name);

}  // namespace talvex
