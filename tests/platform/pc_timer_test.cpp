#include "platform/pc_timer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>

namespace talvex {
namespace {

TEST(PcTimer, StepsAtTheTimersRate) {
  // 1,193,182 / 65,536 steps a second: an hour holds 65,543.4 of them, a day 1,573,042.7.
  EXPECT_EQ(timerStepAt(0), 0);
  EXPECT_EQ(timerStepAt(54'925), 0);  // a step lasts 54,925.4 us
  EXPECT_EQ(timerStepAt(54'926), 1);
  EXPECT_EQ(timerStepAt(3600LL * 1'000'000), 65'543);
  EXPECT_EQ(timerStepAt(86'400LL * 1'000'000 - 1), 1'573'042);
}

TEST(PcTimer, EveryStepOfTheDayShowsWholeHundredthsFiveOrSixApart) {
  const int64_t lastStep = timerStepAt(86'400LL * 1'000'000 - 1);
  int32_t previous = hundredthsAtStep(0);
  EXPECT_EQ(previous, 0);
  for (int64_t step = 1; step <= lastStep; ++step) {
    const int32_t shown = hundredthsAtStep(step);
    ASSERT_TRUE(shown - previous == 5 || shown - previous == 6) << "step " << step;
    // The shown time is the start of the step, rounded down to a hundredth.
    const double stepStartHundredths = step * 65536.0 * 100.0 / 1193182.0;
    ASSERT_LE(shown, stepStartHundredths) << "step " << step;
    ASSERT_GT(shown, stepStartHundredths - 1) << "step " << step;
    previous = shown;
  }
  EXPECT_LT(previous, 8'640'000);
}

TEST(PcTimer, HundredthsBecomeTheNearestSingleOfTheirDecimalText) {
  // from_chars rounds the decimal text straight to a single: an oracle that never passes
  // through a double.
  for (int32_t hundredths = 0; hundredths < 8'640'000; ++hundredths) {
    char text[16];
    const int length =
        std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    float expected = -1;
    std::from_chars(text, text + length, expected);
    ASSERT_EQ(secondsOfHundredths(hundredths), expected) << text;
  }
}

TEST(PcTimerSteps, EachStepStartsWhereTheDisplayLayerSeesIt) {
  // 65,536,000,000 / 1,193,182 = 54,925.4 microseconds a step.
  EXPECT_EQ(timerStepStart(0), 0);
  EXPECT_EQ(timerStepStart(1), 54'926);
  // 86,400 x 1,193,182 / 65,536 = 1,573,042.7 steps in a day.
  const int64_t lastStepOfDay = 1'573'042;
  EXPECT_LT(timerStepStart(lastStepOfDay), 86'400'000'000);
  EXPECT_GT(timerStepStart(lastStepOfDay + 1), 86'400'000'000);
  for (int64_t step = 1; step <= lastStepOfDay; step += 997) {
    ASSERT_EQ(timerStepAt(timerStepStart(step)), step);
    ASSERT_EQ(timerStepAt(timerStepStart(step) - 1), step - 1);
  }
}

TEST(PcTimerSteps, TimeToTheNextStep) {
  EXPECT_EQ(microsecondsToNextStep(0), 54'926);
  EXPECT_EQ(microsecondsToNextStep(54'925), 1);
  EXPECT_EQ(microsecondsToNextStep(54'926), timerStepStart(2) - 54'926);
}

TEST(PcTimerSteps, TheNextStepIsTheFirstMomentTheTimerMovesOn) {
  for (int64_t moment : {int64_t{0}, int64_t{54'924}, int64_t{54'925}, int64_t{43'200'000'000},
                         int64_t{86'399'999'000}}) {
    const int64_t wait = microsecondsToNextStep(moment);
    EXPECT_GE(wait, 1) << moment;
    EXPECT_LE(wait, 54'926) << moment;
    EXPECT_EQ(timerStepAt(moment + wait), timerStepAt(moment) + 1) << moment;
    EXPECT_EQ(timerStepAt(moment + wait - 1), timerStepAt(moment)) << moment;
  }
}

}  // namespace
}  // namespace talvex
