// A simulated hour of the clock with a command now and then: no hang, and every figure shown is
// the arithmetic's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/clock_oracle.h"
#include "support/program_run.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;
using testing::TickRecord;

constexpr double INCREMENT = testing::DEFAULT_INCREMENT;
constexpr int64_t NOON_US = 12LL * 3600 * 1'000'000;

// A restart computes the debt afresh from the time of day it read a few milliseconds before
// the record was taken.
bool isTheDebtOfAMomentJustBefore(const TickRecord& record) {
  for (int64_t back = 0; back <= 10'000; back += 1000) {
    const float timeOfDay = testing::steppedTimeOfDay(NOON_US + record.moment - back);
    if (record.debtNow == testing::debtAt(DEFAULT_BASE_DEBT, DEFAULT_DEFICIT, 162, timeOfDay)) {
      return true;
    }
  }
  return false;
}

TEST(Soak, AnHourWithCommandsEveryFewMinutes) {
  ProgramRun run;
  for (int minute = 3; minute < 60; minute += 4) {
    run.keyAt(seconds(minute * 60), 'x');               // dropped
    run.keyAt(seconds(minute * 60 + 90), 'T');          // homes scene, then a new main screen
    run.extendedKeyAt(seconds(minute * 60 + 150), 80);  // dropped
  }
  run.recordTicks();
  ASSERT_EQ(run.runUntil(seconds(3600)), ProgramEnd::Stopped);

  const std::vector<TickRecord>& ticks = run.ticks();
  int restarts = 0;
  for (size_t i = 1; i < ticks.size(); ++i) {
    if (ticks[i].debtNow == ticks[i - 1].debtNow + INCREMENT) continue;
    ++restarts;
    EXPECT_TRUE(isTheDebtOfAMomentJustBefore(ticks[i])) << "record " << i;
  }
  // Each T restarts, and so does the automatic switch after every second full frame.
  EXPECT_GE(restarts, 15);
  // About nine ticks a second; the homes scene, when shown, holds the clock for a while.
  EXPECT_GT(ticks.size(), 3600u * 5);
  EXPECT_EQ(run.platform.keysWaiting(), 0u);
}

}  // namespace
}  // namespace talvex
