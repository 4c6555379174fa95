/*
 * Checks the conversions between floating-point numbers and their bit patterns, for doubles and
 * singles. Two tables compare known values with their IEEE 754 encodings in both directions; then
 * random patterns are turned into numbers and back, where a change of a single bit fails the test.
 */
#include "platform/bit_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace talvex {
namespace {

struct DoubleBitsCase {
  double value;
  uint64_t bits;
};

struct SingleBitsCase {
  float value;
  uint32_t bits;
};

TEST(BitPattern, DoublesByTheirEncoding) {
  // As an example, -14400 is -1.7578125 * 2^13: the sign bit and the exponent 1023 + 13 give C0C,
  // the fraction 194/256 gives C2.
  for (const DoubleBitsCase& c : {
           DoubleBitsCase{0.0, 0},
           DoubleBitsCase{-0.0, 0x8000000000000000},
           DoubleBitsCase{1.0, 0x3FF0000000000000},
           DoubleBitsCase{-14400.0, 0xC0CC200000000000},
           DoubleBitsCase{0.1, 0x3FB999999999999A},
           DoubleBitsCase{std::numeric_limits<double>::denorm_min(), 1},
           DoubleBitsCase{std::numeric_limits<double>::max(), 0x7FEFFFFFFFFFFFFF},
           DoubleBitsCase{-std::numeric_limits<double>::infinity(), 0xFFF0000000000000},
       }) {
    EXPECT_EQ(bitsOf(c.value), c.bits) << c.value;
    const double back = doubleFromBits(c.bits);
    EXPECT_EQ(back, c.value);
    // -0.0 == 0.0 holds, so the comparison above cannot notice a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.value;
  }
}

TEST(BitPattern, SinglesByTheirEncoding) {
  for (const SingleBitsCase& c : {
           SingleBitsCase{0.0f, 0},
           SingleBitsCase{-0.0f, 0x80000000},
           SingleBitsCase{1.0f, 0x3F800000},
           SingleBitsCase{0.1f, 0x3DCCCCCD},
           SingleBitsCase{112492216.0f, 0x4CD68FD7},
           SingleBitsCase{std::numeric_limits<float>::denorm_min(), 1},
           SingleBitsCase{std::numeric_limits<float>::max(), 0x7F7FFFFF},
           SingleBitsCase{std::numeric_limits<float>::infinity(), 0x7F800000},
       }) {
    EXPECT_EQ(bitsOf(c.value), c.bits) << c.value;
    EXPECT_EQ(singleFromBits(c.bits), c.value);
  }
}

TEST(BitPattern, EveryPatternComesBackUnchanged) {
  // NaNs included: the payload and the sign survive the way there and back.
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 200'000; ++i) {
    const uint64_t wide = random();
    const auto narrow = static_cast<uint32_t>(wide >> 16);
    // Bits are compared, not numbers, because a NaN is unequal even to itself.
    ASSERT_EQ(bitsOf(doubleFromBits(wide)), wide);
    ASSERT_EQ(bitsOf(singleFromBits(narrow)), narrow);
#if defined(__cpp_lib_bit_cast)
    // The standard library's cast is an independent witness: a mistake shared by both directions
    // would cancel out in the round trips above.
    ASSERT_EQ(bitsOf(std::bit_cast<double>(wide)), wide);
    ASSERT_EQ(std::bit_cast<uint32_t>(singleFromBits(narrow)), narrow);
#endif
  }
}

}  // namespace
}  // namespace talvex
