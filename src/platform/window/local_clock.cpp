#include "platform/window/local_clock.h"

#include <algorithm>
#include <ctime>

namespace talvex {

ClockReading localReadingOf(std::chrono::system_clock::time_point moment) {
  using std::chrono::microseconds;
  const std::time_t wholeSeconds = std::chrono::system_clock::to_time_t(moment);
  // to_time_t may round; take the fraction from the same whole second it chose.
  int64_t fraction = std::chrono::duration_cast<microseconds>(
                         moment - std::chrono::system_clock::from_time_t(wholeSeconds))
                         .count();
  std::time_t second = wholeSeconds;
  if (fraction < 0) {
    second -= 1;
    fraction += MICROSECONDS_PER_SECOND;
  }
  std::tm local{};
  localtime_r(&second, &local);
  ClockReading reading;
  reading.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  // A leap second (tm_sec 60) is held at the day's last second rather than spilling over.
  const int64_t secondOfDay = std::min<int64_t>(
      (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec, SECONDS_PER_DAY - 1);
  reading.microsecondsSinceMidnight = secondOfDay * MICROSECONDS_PER_SECOND + fraction;
  return reading;
}

}  // namespace talvex
