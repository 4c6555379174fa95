// The keyboard as the rest of the program sees it. Each poll first hands the changed surface to
// the platform (presentChanges), since clock reads and key polls are where the platform gets
// control.
#pragma once

#include <string>

#include "display/display.h"

namespace talvex {

// The oldest waiting keystroke as key text: empty when none waits, one character, or a zero
// character and the PC scan code for a key without a character. Never waits.
std::string pollKey(Display& display);

// Busy-polls the keyboard until a keystroke arrives, extended keys included; its key text.
std::string waitForKey(Display& display);

}  // namespace talvex
