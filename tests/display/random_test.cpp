/*
 * Checks the random draws against a recurrence computed here in 64-bit integers: multiply the
 * seed, add a constant, keep the low 24 bits, and return the seed over 16777216. Seeding changes
 * the same stored seed but keeps its low byte, so it does not erase what came before.
 */
#include "display/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

struct RandomTest : ::testing::Test {
  VirtualPlatform platform;
  Display display{platform};
};

TEST_F(RandomTest, TheFirstDrawFromTheStartSeed) {
  const uint64_t expectedSeed = (uint64_t{5} * 65536 * 0x43FD43FD + 0xC39EC3) % 16777216;
  EXPECT_EQ(randomUnit(display), static_cast<float>(expectedSeed) / 16777216.0f);
}

TEST_F(RandomTest, AThousandDrawsFollowTheRecurrence) {
  uint64_t seed = 5 * 65536;
  for (int draw = 1; draw <= 1000; ++draw) {
    // A 24-bit seed times a 31-bit multiplier stays below 2^55, so the product cannot overflow.
    seed = (seed * 0x43FD43FD + 0xC39EC3) % 16777216;
    const float value = randomUnit(display);
    ASSERT_EQ(value, static_cast<double>(seed) / 16777216.0) << "draw " << draw;
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
  }
}

TEST_F(RandomTest, SeedingWithZeroKeepsOnlyTheLowByte) {
  display.randomSeed = 0xABCDEF;
  seedRandom(display, 0.0);
  EXPECT_EQ(display.randomSeed, 0xEFu);
}

TEST_F(RandomTest, SeedingPutsTheUpperWordsXoredIntoBits8To23) {
  struct Case {
    uint64_t bits;
    uint32_t upperWords;  // w2 XOR w3
  };
  // For 1.0 the words are 0x3FF0 and 0, which turns 0x123456 into 0x3FF056.
  for (const Case& c : {Case{0x1234'5678'9ABC'DEF0, 0x1234 ^ 0x5678},
                        {std::bit_cast<uint64_t>(1.0), 0x3FF0},
                        {std::bit_cast<uint64_t>(-14400.0), 0xC0CC ^ 0x2000}}) {
    display.randomSeed = 0x123456;
    seedRandom(display, std::bit_cast<double>(c.bits));
    EXPECT_EQ(display.randomSeed, 0x56 + c.upperWords * 256) << std::hex << c.bits;
  }
}

}  // namespace
}  // namespace talvex
