// The time of day, today's date and the keyboard, as the rest of the program sees them.
#pragma once

#include <string>

#include "display/display.h"

namespace talvex {

// Seconds since midnight as a single, stepped like the PC timer (about 18.2 steps a second).
float secondsSinceMidnight(Display& display);

// Today's date as MM-DD-YYYY.
std::string todayText(Display& display);

// The oldest waiting keystroke as key text: empty when none waits, one character, or a zero
// character and the PC scan code for a key without a character. Never waits.
std::string pollKey(Display& display);

}  // namespace talvex
