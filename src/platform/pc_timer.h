// The PC timer behind the time of day: it advances 1,193,182 / 65,536 (about 18.2) times a
// second, and the system clock shows each of its steps as a whole number of hundredths.
#pragma once

#include <cstdint>

namespace talvex {

constexpr int64_t PC_TIMER_INPUT_HZ = 1'193'182;  // the timer chip's input clock
constexpr int64_t PC_TIMER_DIVISOR = 65'536;      // input cycles per step

// The number of whole timer steps since midnight at a moment of the day (0 to 86,399,999,999 us).
int64_t timerStepAt(int64_t microsecondsSinceMidnight);

// The first microsecond of the day at which the timer stands at step: where a platform that sleeps
// until the time of day can change next must wake.
int64_t timerStepStart(int64_t step);
// Microseconds from the given moment to the timer's next step (at least 1).
int64_t microsecondsToNextStep(int64_t microsecondsSinceMidnight);

// The time of day in hundredths of a second that the clock shows during a step: the start of the
// step rounded down to a hundredth, so consecutive steps show values 5 or 6 apart.
int32_t hundredthsAtStep(int64_t step);

// hundredths / 100 rounded once, exactly, to the nearest single (halves to even).
float secondsOfHundredths(int32_t hundredths);

}  // namespace talvex
