// The tick loop: its rhythm, the figures it adds and prints, the blinking marker, midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "pictures/screen_parts.h"
#include "support/clock_oracle.h"
#include "support/program_run.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;
using testing::TickRecord;

constexpr double TIMER_STEP_US = 65536.0 * 1e6 / 1193182.0;  // about 54,925 microseconds
using testing::DEFAULT_INCREMENT;

// Timer steps between two moments, allowing for the millisecond the probe may lag.
double stepsBetween(const TickRecord& a, const TickRecord& b) {
  return static_cast<double>(b.moment - a.moment) / TIMER_STEP_US;
}

TEST(TickLoop, TicksTwoTimerStepsApartAddingOneIncrementEach) {
  ProgramRun run;
  run.recordTicks();
  run.runUntil(seconds(10));
  const std::vector<TickRecord>& ticks = run.ticks();
  ASSERT_GT(ticks.size(), 80u);
  int twoStepGaps = 0;
  for (size_t i = 2; i < ticks.size(); ++i) {
    const double steps = stepsBetween(ticks[i - 1], ticks[i]);
    // A tick waits for 0.1 s of clock: two steps, or now and then three when the stepped clock
    // lands a hair short of it.
    EXPECT_TRUE(std::abs(steps - 2) < 0.05 || std::abs(steps - 3) < 0.05) << i << ": " << steps;
    twoStepGaps += std::abs(steps - 2) < 0.05;
    EXPECT_EQ(ticks[i].debtNow, ticks[i - 1].debtNow + DEFAULT_INCREMENT) << i;
  }
  EXPECT_GT(twoStepGaps, static_cast<int>(ticks.size() * 9 / 10));
}

TEST(TickLoop, TheFirstTickComesWithTheNextClockStep) {
  ProgramRun run;
  run.recordTicks();
  run.runUntil(seconds(1));
  const std::vector<TickRecord>& ticks = run.ticks();
  ASSERT_GE(ticks.size(), 2u);  // the build, then the ticks
  EXPECT_LE(stepsBetween(ticks[0], ticks[1]), 1.05);
}

TEST(TickLoop, PrintsTheTotalAndTheBurdenOfTheLastTick) {
  ProgramRun run;
  run.runUntil(seconds(3.3));
  const DebtFigures& figures = run.program.figures;
  const Display& display = run.program.display;
  EXPECT_EQ(rowText(display, 6).substr(6, 21), formatPicture(TOTAL_PICTURE, figures.debtNow));
  EXPECT_EQ(rowText(display, 12).substr(11, 10),
            formatPicture(BURDEN_PICTURE, figures.debtNow / figures.taxpayers));
}

TEST(TickLoop, TheMarkerIsLitOnOneTickAndDarkOnTheNext) {
  ProgramRun run;
  run.recordTicks();
  std::vector<uint8_t> seen;
  // Sampled right after each tick's work: the middle row of the mark, which stands 3 rows higher
  // for every $100,000,000,000 of growth since the year began.
  run.everyMillisecond([&] {
    if (run.ticks().size() > seen.size() + 1) {
      const DebtFigures& figures = run.program.figures;
      const int k = static_cast<int>(
          std::floor((figures.debtNow - figures.debtAtYearStart) * 3 / 100000000000.0));
      seen.push_back(run.program.display.surface.pixel(187, 348 - k));
    }
  });
  run.runUntil(seconds(3));
  ASSERT_GT(seen.size(), 10u);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_TRUE((seen[i - 1] == 15 && seen[i] == 8) || (seen[i - 1] == 8 && seen[i] == 15))
        << "tick " << i << ": " << int(seen[i - 1]) << " then " << int(seen[i]);
  }
}

TEST(TickLoop, ResumesWithinAFewTenthsOfASecondAfterMidnight) {
  ProgramRun run({{1993, 3, 10}, (86400 - 3) * 1'000'000LL, 1000});
  run.recordTicks();
  run.runUntil(seconds(6));
  const int64_t midnight = seconds(3);
  const std::vector<TickRecord>& ticks = run.ticks();
  const auto firstAfter = std::find_if(ticks.begin(), ticks.end(),
                                       [&](const TickRecord& t) { return t.moment >= midnight; });
  ASSERT_NE(firstAfter, ticks.end());
  EXPECT_LT(firstAfter->moment - midnight, seconds(0.4));
  // And it keeps its rhythm afterwards, the total going on from where it was.
  EXPECT_GT(ticks.end() - firstAfter, 20);
  for (auto t = firstAfter; t + 1 != ticks.end(); ++t) {
    EXPECT_EQ((t + 1)->debtNow, t->debtNow + DEFAULT_INCREMENT);
  }
}

}  // namespace
}  // namespace talvex
