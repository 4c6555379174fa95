// The machine's own clock as the local date and time of day.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/platform.h"

namespace talvex {

// A whole second as the system's local time names it.
struct LocalTimeFields {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;  // 60 in a leap second, where the system shows one
};

// The local time of a whole second since 1970 (UTC), by the system's time zone rules: the one
// part of the clock each system writes for itself (posix/local_time.cpp, windows/local_time.cpp).
LocalTimeFields localFieldsOf(int64_t secondsSince1970);

// The reading of a local second and the microseconds into it; a leap second is held at the day's
// last second rather than spilling into the next day.
ClockReading readingOfLocalTime(const LocalTimeFields& local, int64_t microsecondsIntoSecond);

// The local date and microseconds since local midnight of a moment.
ClockReading localReadingOf(std::chrono::system_clock::time_point moment);

// localReadingOf that keeps the fields of the last whole second it looked up: a tick reads the
// clock a few times within one second, and naming a second by the zone rules is the costly part.
class LocalClockReader {
 public:
  ClockReading readingOf(std::chrono::system_clock::time_point moment);

 private:
  int64_t second_ = 0;
  bool known_ = false;
  LocalTimeFields fields_;
};

inline ClockReading readLocalClock() {
  return localReadingOf(std::chrono::system_clock::now());
}

}  // namespace talvex
