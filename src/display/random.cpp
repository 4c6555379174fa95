#include "display/random.h"

#include <cstdint>

#include "platform/bit_pattern.h"

namespace talvex {
namespace {

constexpr uint32_t MULTIPLIER = 0x43FD43FD;
constexpr uint32_t ADDEND = 0xC39EC3;
constexpr uint32_t SEED_MASK = 0xFFFFFF;
constexpr float SEED_RANGE = 16777216.0f;

}  // namespace

float randomUnit(Display& display) {
  // Only the low 24 bits of the product matter, so 32-bit wrap-around is harmless.
  display.randomSeed = (display.randomSeed * MULTIPLIER + ADDEND) & SEED_MASK;
  return static_cast<float>(display.randomSeed) / SEED_RANGE;
}

void seedRandom(Display& display, double value) {
  const uint64_t bits = bitsOf(value);
  const uint32_t word2 = (bits >> 32) & 0xFFFF;
  const uint32_t word3 = (bits >> 48) & 0xFFFF;
  display.randomSeed = (display.randomSeed & 0xFF) | ((word2 ^ word3) << 8);
}

}  // namespace talvex
