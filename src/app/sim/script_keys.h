// The key names a simulation script may use after `key`.
#pragma once

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace talvex {

// The keystroke for one key name: Enter Esc Backspace Tab Space Up Down Left Right Home End PgUp
// PgDn Ins Del F1...F10, Ctrl+Left Ctrl+Right Ctrl+End, Ctrl+A...Ctrl+Z and Alt+A...Alt+Z.
// Names are matched exactly (case included); nothing for any other name.
std::optional<KeyStroke> scriptKeyNamed(std::string_view name);

}  // namespace talvex
