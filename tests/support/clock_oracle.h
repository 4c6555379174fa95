// The debt arithmetic worked out independently of the program, for checking what it shows.
#pragma once

#include <cstdint>

namespace talvex::testing {

// The tick of 0.11 s as the program counts it: the single nearest to 0.11, widened to a double.
constexpr double TICK_SECONDS = 0.10999999940395355;

// The debt added on each tick for a yearly deficit: a tick's share of a year of 365 days.
constexpr double incrementFor(double deficit) {
  return deficit / 31536000.0 * TICK_SECONDS;
}

// The built-in deficit's increment, about $1,684.74 a tick.
constexpr double DEFAULT_INCREMENT = incrementFor(483000000000.0);

// The time of day the stepped PC clock shows at a moment of the day, in seconds.
inline float steppedTimeOfDay(int64_t microsecondsSinceMidnight) {
  const int64_t steps = microsecondsSinceMidnight * 1193182 / 65536000000;
  const int64_t hundredths = steps * 6553600 / 1193182;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

// The debt computed for a time of day on a date with the given day count since October 1992.
inline double debtAt(double baseDebt, double deficit, int dayCount, float timeOfDay) {
  const int32_t daySeconds = dayCount * 86400;
  // The sum of the single and the long is exact in a double.
  return baseDebt + (static_cast<double>(timeOfDay) + daySeconds) * deficit / 31536000.0;
}

}  // namespace talvex::testing
