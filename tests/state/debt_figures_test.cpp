/*
 * Checks the figures that computeFigures derives from a deficit, a base debt and a number of
 * taxpayers at a given date and time. The fixture fixes the clock through a virtual platform; a
 * test sets the base figures, runs the computation and reads the results from the same object. The
 * order matters because the run leaves the increment where the base debt was, so the base figures
 * must be set again before another run. With recovery installed, a step that divides by zero or
 * overflows is abandoned and the later ones still run.
 */
#include "state/debt_figures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/virtual/virtual_platform.h"
#include "support/clock_oracle.h"

namespace talvex {
namespace {

constexpr int64_t NOON = 12 * 3600 * MICROSECONDS_PER_SECOND;

// The date and time are parameters so that derived fixtures can start on another day. The platform
// is declared before the display because the display is built on it.
struct FiguresTest : ::testing::Test {
  explicit FiguresTest(CalendarDate date = {1993, 3, 10}, int64_t time = NOON)
      : platform({date, time, 1000}), display(platform) {
    display.recovery.installed = true;  // computeFigures runs after the first load
  }

  void setBaseFigures(double deficit, double baseDebt, float taxpayers) {
    figures.deficit = deficit;
    figures.baseDebt() = baseDebt;
    figures.taxpayers = taxpayers;
  }

  VirtualPlatform platform;
  Display display;
  DebtFigures figures;
};

TEST_F(FiguresTest, TheDefaultFigures) {
  setBaseFigures(DEFAULT_DEFICIT, DEFAULT_BASE_DEBT, DEFAULT_TAXPAYERS);
  computeFigures(display, figures);

  // 10 March 1993 is day 162; the time of day is the noon reading, stepped.
  const float t = figures.nextTick;
  // The clock moves in steps, so the reading may lie a little before noon but not after it.
  EXPECT_GT(t, 43200.0f - 0.06f);
  EXPECT_LE(t, 43200.0f);
  // About 13,996,800 seconds for the days plus 43,200 for the time of day. That is roughly 0.445
  // of a 31,536,000-second year, so the debt has grown by some 215 thousand million.
  const double elapsedSeconds = t + 162.0 * 86400;
  EXPECT_EQ(figures.debtNow, DEFAULT_BASE_DEBT + elapsedSeconds * DEFAULT_DEFICIT / 31536000.0);
  // The base debt has to be read here, since baseDebt() no longer holds it after the run.
  EXPECT_EQ(figures.debtAtYearStart, DEFAULT_BASE_DEBT);
  EXPECT_EQ(figures.carThreshold, figures.debtNow + 15000.0);
  EXPECT_EQ(figures.increment(), testing::incrementFor(DEFAULT_DEFICIT));
  EXPECT_EQ(figures.perTaxpayer, static_cast<float>(figures.debtNow / DEFAULT_TAXPAYERS));
  EXPECT_EQ(figures.population, 248709872.0f);
  EXPECT_EQ(figures.perCapita, static_cast<float>(figures.debtNow / 248709872.0f));
}

// The threshold lies 15000 above the starting debt. Passing it on the ninth tick needs an
// increment above 15000 / 9, about 1666.7, and no more than 15000 / 8 = 1875.
TEST_F(FiguresTest, TheFirstAutomobileComesOnTheNinthTick) {
  setBaseFigures(DEFAULT_DEFICIT, DEFAULT_BASE_DEBT, DEFAULT_TAXPAYERS);
  computeFigures(display, figures);
  const double increment = figures.increment();
  EXPECT_GT(increment, 1600.0);
  EXPECT_LT(increment, 1700.0);
  EXPECT_LE(8 * increment, 15000.0);
  EXPECT_GT(9 * increment, 15000.0);

  double debt = figures.debtNow;
  int tick = 0;
  // The threshold has to be exceeded; a debt exactly equal to it takes one more tick.
  while (debt <= figures.carThreshold) {
    debt += increment;
    ++tick;
  }
  EXPECT_EQ(tick, 9);
}

TEST_F(FiguresTest, NoDeficitLeavesTheDebtStandingStill) {
  setBaseFigures(0, DEFAULT_BASE_DEBT, DEFAULT_TAXPAYERS);
  computeFigures(display, figures);
  EXPECT_EQ(figures.debtNow, DEFAULT_BASE_DEBT);
  EXPECT_EQ(figures.increment(), 0);
  EXPECT_EQ(figures.carThreshold, DEFAULT_BASE_DEBT + 15000);
}

// The first run stores the increment in place of the base debt, so a second run without a load
// starts from that small number.
TEST_F(FiguresTest, AnotherRunWithoutALoadTakesTheIncrementAsTheBaseDebt) {
  setBaseFigures(DEFAULT_DEFICIT, DEFAULT_BASE_DEBT, DEFAULT_TAXPAYERS);
  computeFigures(display, figures);
  const double increment = figures.increment();
  computeFigures(display, figures);
  EXPECT_EQ(figures.debtAtYearStart, increment);
}

// A value already in the field does not count; each run sets the population again.
TEST_F(FiguresTest, ThePopulationIsAlwaysTheSame) {
  setBaseFigures(1, 2, 3);
  figures.population = 5;
  computeFigures(display, figures);
  EXPECT_EQ(figures.population, POPULATION);
}

// The division is abandoned before anything is stored, so the 7 stays, and the population and
// per-capita steps after it still run.
TEST_F(FiguresTest, NoTaxpayersKeepsTheOldBurdenAndComputesTheRest) {
  setBaseFigures(DEFAULT_DEFICIT, DEFAULT_BASE_DEBT, 0);
  figures.perTaxpayer = 7;
  computeFigures(display, figures);
  EXPECT_EQ(figures.perTaxpayer, 7);
  EXPECT_EQ(figures.population, POPULATION);
  EXPECT_EQ(figures.perCapita, static_cast<float>(figures.debtNow / POPULATION));
}

TEST_F(FiguresTest, NoTaxpayersIsADivisionByZero) {
  display.recovery.installed = false;  // so that the error reaches the test
  setBaseFigures(DEFAULT_DEFICIT, DEFAULT_BASE_DEBT, 0);
  try {
    computeFigures(display, figures);
    ADD_FAILURE() << "no error raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), ErrorCode::DivisionByZero);
  }
}

// Multiplying 1e305 by some 14 million elapsed seconds passes the double limit of about 1.8e308,
// so the debt stays at its base. The increment has no such product and is still computed.
TEST_F(FiguresTest, AGrowthBeyondTheDoubleRangeIsAbandonedAndTheRestGoesOn) {
  setBaseFigures(1e305, DEFAULT_BASE_DEBT, DEFAULT_TAXPAYERS);
  computeFigures(display, figures);
  EXPECT_EQ(figures.debtNow, DEFAULT_BASE_DEBT);
  EXPECT_EQ(figures.carThreshold, DEFAULT_BASE_DEBT + 15000);
  EXPECT_EQ(figures.increment(), testing::incrementFor(1e305));
  EXPECT_EQ(figures.perTaxpayer, static_cast<float>(DEFAULT_BASE_DEBT / DEFAULT_TAXPAYERS));
}

// 1e50 shared among some 1e8 people is about 1e42. That fits a double but exceeds the single limit
// of about 3.4e38, so neither burden is stored.
TEST_F(FiguresTest, BurdensBeyondTheSingleRangeKeepTheirOldValues) {
  setBaseFigures(0, 1e50, DEFAULT_TAXPAYERS);
  figures.perTaxpayer = 1;
  figures.perCapita = 2;
  computeFigures(display, figures);
  EXPECT_EQ(figures.debtNow, 1e50);
  EXPECT_EQ(figures.perTaxpayer, 1);
  EXPECT_EQ(figures.perCapita, 2);
  EXPECT_EQ(figures.population, POPULATION);
}

// With a deficit of one dollar a second the growth is the elapsed time itself, exactly.
constexpr double DOLLAR_A_SECOND = 31536000.0;

struct FirstDayTest : FiguresTest {
  FirstDayTest() : FiguresTest({1992, 10, 1}, 0) {}
};

// The day count is already 1 on this date, so at midnight the elapsed time is 86400 seconds, not
// 0.
TEST_F(FirstDayTest, AtMidnightStartingTheYearOneDayHasAlreadyPassed) {
  setBaseFigures(DOLLAR_A_SECOND, 0, DEFAULT_TAXPAYERS);
  computeFigures(display, figures);
  EXPECT_EQ(figures.nextTick, 0.0f);
  EXPECT_EQ(figures.debtNow, 86400.0);
}

struct AfternoonTest : FiguresTest {
  // 31 December 1993, 15:30:00.00 and a little: the day count 457.
  AfternoonTest() : FiguresTest({1993, 12, 31}, (15 * 3600 + 30 * 60) * MICROSECONDS_PER_SECOND) {}
};

TEST_F(AfternoonTest, TheElapsedTimeKeepsTheFractionOfTheTimeOfDay) {
  setBaseFigures(DOLLAR_A_SECOND, 0, DEFAULT_TAXPAYERS);
  computeFigures(display, figures);
  // The sum is about 39.5 million seconds, where singles lie 4 apart. It keeps its fraction only
  // when added up in doubles.
  EXPECT_EQ(figures.debtNow, 457.0 * 86400 + figures.nextTick);
  // Makes sure the reading has a fraction at all; with a whole number the check above would prove
  // nothing about it.
  EXPECT_NE(figures.nextTick, std::floor(figures.nextTick));
}

}  // namespace
}  // namespace talvex
