// The bit patterns of singles and doubles, for toolchains whose library has no std::bit_cast.
// A number utility rather than a platform one: it sits in platform/, the bottom layer, because
// the PC timer's rounding (pc_timer.cpp) needs it as much as the number text and the random
// generator above do.
#pragma once

#include <cstdint>
#include <cstring>

namespace talvex {

// The IEEE-754 bits of a single or a double, exactly as the value holds them.
inline uint32_t bitsOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline uint64_t bitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The single or double whose IEEE-754 bits these are (NaN payloads included).
inline float singleFromBits(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline double doubleFromBits(uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

static_assert(sizeof(float) == sizeof(uint32_t) && sizeof(double) == sizeof(uint64_t));

}  // namespace talvex
