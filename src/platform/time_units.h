// The units of the time of day, shared by every platform and the core.
#pragma once

#include <cstdint>

namespace talvex {

constexpr int64_t MICROSECONDS_PER_SECOND = 1'000'000;
constexpr int64_t SECONDS_PER_DAY = 86'400;
constexpr int64_t MICROSECONDS_PER_DAY = SECONDS_PER_DAY * MICROSECONDS_PER_SECOND;

}  // namespace talvex
