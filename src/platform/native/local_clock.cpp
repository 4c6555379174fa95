#include "platform/native/local_clock.h"

#include <algorithm>

namespace talvex {

ClockReading readingOfLocalTime(const LocalTimeFields& local, int64_t microsecondsIntoSecond) {
  ClockReading reading;
  reading.date = {local.year, local.month, local.day};
  const int64_t secondOfDay =
      std::min<int64_t>((local.hour * 60 + local.minute) * 60 + local.second, SECONDS_PER_DAY - 1);
  reading.microsecondsSinceMidnight =
      secondOfDay * MICROSECONDS_PER_SECOND + microsecondsIntoSecond;
  return reading;
}

ClockReading localReadingOf(std::chrono::system_clock::time_point moment) {
  using std::chrono::floor;
  using std::chrono::microseconds;
  using std::chrono::seconds;
  // The whole second below the moment, so that the fraction is never negative, even before 1970.
  const auto second = floor<seconds>(moment);
  const int64_t fraction = std::chrono::duration_cast<microseconds>(moment - second).count();
  return readingOfLocalTime(localFieldsOf(second.time_since_epoch().count()), fraction);
}

}  // namespace talvex
