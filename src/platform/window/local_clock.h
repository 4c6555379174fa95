// The machine's own clock as the local date and time of day.
#pragma once

#include <chrono>

#include "platform/platform.h"

namespace talvex {

// The local date and microseconds since local midnight of a moment.
ClockReading localReadingOf(std::chrono::system_clock::time_point moment);

inline ClockReading readLocalClock() {
  return localReadingOf(std::chrono::system_clock::now());
}

}  // namespace talvex
