// The waits of the homes scene: pauses that ignore the keyboard and the final hold that a key
// ends.
#pragma once

#include <string>

#include "display/display.h"

namespace talvex {

// The end of a wait that began at start: start + seconds, summed and stored as a single. The
// time of day falls back to 0 at midnight, so a reading below start is taken as one of the next
// day (86400 added) and a wait that spans midnight still lasts its length.
struct SceneDeadline {
  float start;
  float end;

  bool notReached(float timeOfDay) const;
};

// Starts a wait of the given length at the time of day as it reads now.
SceneDeadline deadlineAfter(Display& display, float seconds);

// Waits, reading the clock without pause, until the time of day reaches the deadline, about
// seconds from now: between its length and its length plus one clock step. Keys stay waiting.
void pauseScene(Display& display, float seconds);

// Polls the keyboard until a key comes or the time of day reaches the deadline of seconds from
// now, and returns the key text (empty when the time ran out). Each pass reads the clock first,
// then polls once.
std::string holdForKey(Display& display, float seconds);

}  // namespace talvex
