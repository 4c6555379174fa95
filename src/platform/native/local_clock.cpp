/*
 * Turns a moment of the system clock into a local date and microseconds since midnight. The moment
 * is split into a whole second and a fraction; the second gives the calendar fields, the fraction
 * is added back. LocalClockReader keeps the fields of the last second it converted, while
 * localReadingOf converts afresh each time.
 */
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

namespace {

// The whole second below the moment, so that the fraction is never negative, even before 1970,
// and the microseconds from it to the moment.
struct SplitMoment {
  int64_t second;
  int64_t fraction;
};

SplitMoment split(std::chrono::system_clock::time_point moment) {
  using std::chrono::floor;
  using std::chrono::microseconds;
  using std::chrono::seconds;
  // Rounds down, not toward zero: 0.25 s before 1970 becomes second -1 and fraction 750000.
  const auto second = floor<seconds>(moment);
  return {second.time_since_epoch().count(),
          std::chrono::duration_cast<microseconds>(moment - second).count()};
}

}  // namespace

ClockReading localReadingOf(std::chrono::system_clock::time_point moment) {
  const SplitMoment parts = split(moment);
  return readingOfLocalTime(localFieldsOf(parts.second), parts.fraction);
}

ClockReading LocalClockReader::readingOf(std::chrono::system_clock::time_point moment) {
  const SplitMoment parts = split(moment);
  // Readings within the same second reuse the fields; known_ forces the first conversion, whatever
  // second_ holds.
  if (!known_ || parts.second != second_) {
    fields_ = localFieldsOf(parts.second);
    second_ = parts.second;
    known_ = true;
  }
  return readingOfLocalTime(fields_, parts.fraction);
}

}  // namespace talvex
