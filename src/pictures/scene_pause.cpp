/*
 * Busy-waits on the time of day: a wait fixes its deadline once, then rereads the clock until that
 * passes or, in a hold, a key arrives.
 */
#include "pictures/scene_pause.h"

#include "display/keyboard.h"
#include "display/time_of_day.h"

namespace talvex {

bool SceneDeadline::notReached(float timeOfDay) const {
  // With start 86390 and end 86405, a reading of 5 counts as 86405 and ends the wait.
  return timeOfDayAfter(start, timeOfDay) < end;
}

SceneDeadline deadlineAfter(Display& display, float seconds) {
  const float start = secondsSinceMidnight(display);
  return {start, start + seconds};
}

void pauseScene(Display& display, float seconds) {
  const SceneDeadline deadline = deadlineAfter(display, seconds);
  while (deadline.notReached(secondsSinceMidnight(display))) {
  }
}

std::string holdForKey(Display& display, float seconds) {
  const SceneDeadline deadline = deadlineAfter(display, seconds);
  std::string key;
  while (deadline.notReached(secondsSinceMidnight(display)) && key.empty()) key = pollKey(display);
  return key;
}

}  // namespace talvex
