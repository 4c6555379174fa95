// Windows counts time in 100-nanosecond ticks since 1 January 1601 (UTC). Plain arithmetic, kept
// apart from windows.h so that it is tested on any machine.
#pragma once

#include <cstdint>

namespace talvex {

// Seconds from 1601-01-01 to 1970-01-01: 369 years, 89 of them leap years.
constexpr int64_t FILE_TIME_SECONDS_BEFORE_1970 = 11'644'473'600;
constexpr int64_t FILE_TIME_TICKS_PER_SECOND = 10'000'000;

// The tick count of a whole second since 1970; negative before 1601, which no clock shows.
constexpr int64_t fileTimeTicksOf(int64_t secondsSince1970) {
  return (secondsSince1970 + FILE_TIME_SECONDS_BEFORE_1970) * FILE_TIME_TICKS_PER_SECOND;
}

}  // namespace talvex
