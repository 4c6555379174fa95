// The time of day and today's date, as the rest of the program sees them. Each clock read first
// hands the changed surface to the platform (presentChanges), since clock reads and key polls are
// where the platform gets control.
#pragma once

#include <cstdint>
#include <string>

#include "display/display.h"

namespace talvex {

// Seconds since midnight as a single, stepped like the PC timer (about 18.2 steps a second): a
// whole number of hundredths, 5 or 6 apart from step to step, divided by 100 and rounded once to
// the nearest single. Constant within a step; back to 0 at midnight.
float secondsSinceMidnight(Display& display);
// The same for a moment of the day (0 to MICROSECONDS_PER_DAY - 1), without reading the clock.
float steppedSecondsAt(int64_t microsecondsSinceMidnight);

// One clock reading as the time of day secondsSinceMidnight gives and the day it falls on, counted
// in whole days (from 1 January 1970), so that a step of whole days shows where the time of day
// alone cannot.
struct ClockMoment {
  int64_t day = 0;
  float timeOfDay = 0;
};

// secondsSinceMidnight with the date of the same reading.
ClockMoment readClockMoment(Display& display);

// Seconds from the time of day since on the given day to moment; negative when moment lies before.
double secondsFrom(int64_t sinceDay, float since, ClockMoment moment);

// A time of day read after an earlier reading start, on a scale that goes on past midnight: the
// time of day falls back to 0 at midnight, so a reading below start belongs to the next day and
// has the day added. Waits and durations that span midnight then compare and subtract rightly.
double timeOfDayAfter(float start, float now);

// Today's date as MM-DD-YYYY, for example 03-07-1993.
std::string todayText(Display& display);
// A date as MM-DD-YYYY.
std::string dateText(CalendarDate date);

}  // namespace talvex
