// The debt as homes: millions of homes, miles of lots, times around the earth, days of driving.
#include "state/home_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "support/display_fixture.h"

namespace talvex {
namespace {

class HomeFiguresTest : public ::testing::Test {
 protected:
  HomeFigures figuresFor(double debtNow) {
    program.figures.debtNow = debtNow;
    computeHomeFigures(program);
    return program.homeFigures;
  }

  VirtualPlatform platform;
  Program program{platform};
};

TEST_F(HomeFiguresTest, WholeHomesMilesTimesAndDaysFromTheDebt) {
  struct Case {
    double debtNow;
    double millionHomes;
    int16_t timesAroundEarth;
    double drivingDays;
  };
  // $100,000 a home; 100-foot lots, 52.8 of them ($5,280,000) to the mile; 24830 miles around
  // the earth; 1320 miles a day at 55 mph.
  const std::vector<Case> cases = {
      // 4217332692117 / 5280000 = 798737.25 miles: 32.17 times around, 605.1 days.
      {4217332692117.0, 42, 32, 605},
      {0, 0, 0, 0},
      // A million homes are 18939.4 miles: 14.3 days.
      {99999999999.0, 0, 0, 14},
      {100000000000.0, 1, 0, 14},
      // Exactly one day of driving, and exactly once around the earth.
      {1320.0 * 5280000, 0, 0, 1},
      {24830.0 * 5280000, 1, 1, 18},
      // The largest debt whose count still fits 16 bits.
      {32767.0 * 24830 * 5280000, 42958, 32767, 616367},
  };
  for (const Case& c : cases) {
    const HomeFigures homes = figuresFor(c.debtNow);
    EXPECT_EQ(homes.millionHomes, c.millionHomes) << c.debtNow;
    EXPECT_EQ(homes.milesOfHomes, c.debtNow / 5280000.0) << c.debtNow;
    EXPECT_EQ(homes.timesAroundEarth, c.timesAroundEarth) << c.debtNow;
    EXPECT_EQ(homes.drivingDays, c.drivingDays) << c.debtNow;
  }
}

TEST_F(HomeFiguresTest, ACountBeyondSixteenBitsIsAnOverflow) {
  const double debtNow = 32768.0 * 24830 * 5280000;
  EXPECT_TRUE(raisesRunError(ErrorCode::Overflow, [&] { figuresFor(debtNow); }));
}

// Each figure is its own step: the count that overflows is 0, the figures after it are right, and
// nothing of an earlier computation is left over.
TEST_F(HomeFiguresTest, AnOverflowingCountIsZeroAndLeavesTheOtherFiguresRight) {
  program.display.recovery.installed = true;
  struct Case {
    double earlierDebt;  // worked out first; 0: nothing before
    double debtNow;
    double millionHomes;
    double drivingDays;
  };
  const std::vector<Case> cases = {
      // 5E+15 / 5280000 = 946969696.97 miles: 38138.1 times around, 717401.3 days.
      {0, 5e15, 50000, 717401},
      {4217332692117.0, 5e15, 50000, 717401},
      {4217332692117.0, 32768.0 * 24830 * 5280000, 42959, 616385},
      {5e15, 1e20, 1000000000, 14348025711},
  };
  for (const Case& c : cases) {
    if (c.earlierDebt != 0) figuresFor(c.earlierDebt);
    EXPECT_NO_THROW(figuresFor(c.debtNow));
    const HomeFigures& homes = program.homeFigures;
    EXPECT_EQ(homes.millionHomes, c.millionHomes) << c.debtNow;
    EXPECT_EQ(homes.milesOfHomes, c.debtNow / 5280000.0) << c.debtNow;
    EXPECT_EQ(homes.timesAroundEarth, 0) << c.debtNow << " after " << c.earlierDebt;
    EXPECT_EQ(homes.drivingDays, c.drivingDays) << c.debtNow;
  }
}

}  // namespace
}  // namespace talvex
