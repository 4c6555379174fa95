// The debt arithmetic worked out independently of the program, for checking what it shows.
#pragma once

#include <cstdint>

namespace talvex::testing {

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
