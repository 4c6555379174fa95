/*
 * Checks the floor and the two roundings to whole numbers where mistakes show: negatives, exact
 * halves and the ends of each range. Results that fit are compared directly. Inputs that don't fit
 * go through expectOverflow, which wants a RunError.
 */
#include "numbers/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers/run_error.h"

namespace talvex {
namespace {

// Passes only if the call throws a RunError with the code Overflow; a normal return reaches
// ADD_FAILURE.
void expectOverflow(auto&& conversion) {
  try {
    conversion();
    ADD_FAILURE() << "no error raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), ErrorCode::Overflow);
  }
}

TEST(FloorValue, RoundsTowardMinusInfinityInTheArgumentsType) {
  struct Case {
    double x, floor;
  };
  for (const Case& c : {Case{2.7, 2}, {-2.3, -3}, {5, 5}, {-0.5, -1}, {0.0, 0}, {-7, -7}}) {
    EXPECT_EQ(floorValue(c.x), c.floor) << c.x;
    EXPECT_EQ(floorValue(static_cast<float>(c.x)), static_cast<float>(c.floor)) << c.x;
  }
  // A single stays a single: a value whose floor only a single can hold exactly.
  const float big = 16777218.0f;
  EXPECT_EQ(floorValue(big), big);
}

TEST(RoundToInteger, NearestWithHalvesToEven) {
  struct Case {
    double x;
    int expected;
  };
  for (const Case& c : {Case{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {3.5, 4},
                        {-2.5, -2},
                        {-0.5, 0},
                        {-1.5, -2},
                        {2.4999999, 2},
                        {2.5000001, 3},
                        {-2.7, -3},
                        {0, 0}}) {
    // One table serves both functions because its values lie well inside both ranges.
    EXPECT_EQ(roundToInteger(c.x), c.expected) << c.x;
    EXPECT_EQ(roundToLong(c.x), c.expected) << c.x;
  }
}

TEST(RoundToInteger, TheEdgesOfThe16BitRange) {
  EXPECT_EQ(roundToInteger(32767.4), 32767);
  EXPECT_EQ(roundToInteger(-32768.5), -32768);  // the tie goes to the even end, inside
  // 32767.5 ties between 32767 and 32768; the even one is 32768, just outside, so the rounded
  // value decides and not the input's whole part.
  expectOverflow([] { roundToInteger(32767.5); });
  expectOverflow([] { roundToInteger(-32768.51); });
  expectOverflow([] { roundToInteger(1e10); });
  expectOverflow([] { roundToInteger(std::numeric_limits<double>::infinity()); });
  expectOverflow([] { roundToInteger(std::nan("")); });
}

TEST(RoundToLong, TheEdgesOfThe32BitRange) {
  EXPECT_EQ(roundToLong(2147483646.5), 2147483646);
  EXPECT_EQ(roundToLong(-2147483648.5), INT32_MIN);
  // This tie goes to the even 2147483648, one past the largest 32-bit value.
  expectOverflow([] { roundToLong(2147483647.5); });
  expectOverflow([] { roundToLong(-2147483649.0); });
  expectOverflow([] { roundToLong(-std::numeric_limits<double>::infinity()); });
}

}  // namespace
}  // namespace talvex
