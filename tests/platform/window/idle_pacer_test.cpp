/*
 * Checks the arithmetic between microseconds since midnight and PC timer steps, and the rule by
 * which IdlePacer decides that the program is only waiting. The pacer is fed clock steps, key
 * polls and drawings by hand, so nothing here sleeps or depends on real time.
 */
#include "platform/window/idle_pacer.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(PcTimerSteps, EachStepStartsWhereTheDisplayLayerSeesIt) {
  // 65,536,000,000 / 1,193,182 = 54,925.4 microseconds a step.
  EXPECT_EQ(pcTimerStepStart(0), 0);
  // Rounded up: at 54,925 microseconds step 0 still runs, and 54,926 is the first whole
  // microsecond inside step 1.
  EXPECT_EQ(pcTimerStepStart(1), 54'926);
  // 86,400 x 1,193,182 / 65,536 = 1,573,042.7 steps in a day.
  const int64_t lastStepOfDay = 1'573'042;
  EXPECT_LT(pcTimerStepStart(lastStepOfDay), 86'400'000'000);
  EXPECT_GT(pcTimerStepStart(lastStepOfDay + 1), 86'400'000'000);
  // A stride of 997 samples the whole day in 1,578 steps. Each sample checks both sides of the
  // boundary, so a start that is one microsecond off fails.
  for (int64_t step = 1; step <= lastStepOfDay; step += 997) {
    ASSERT_EQ(timerStepAt(pcTimerStepStart(step)), step);
    ASSERT_EQ(timerStepAt(pcTimerStepStart(step) - 1), step - 1);
  }
}

TEST(PcTimerSteps, TimeToTheNextStep) {
  EXPECT_EQ(microsecondsToNextStep(0), 54'926);
  EXPECT_EQ(microsecondsToNextStep(54'925), 1);
  EXPECT_EQ(microsecondsToNextStep(54'926), pcTimerStepStart(2) - 54'926);
}

TEST(IdlePacer, ABriefRunOfReadsNeverSleeps) {
  IdlePacer pacer;
  pacer.clockRead(100);
  pacer.clockRead(100);  // the core reading twice and counting on the same step
  pacer.clockRead(100);
  EXPECT_FALSE(pacer.plainlyWaiting());
}

TEST(IdlePacer, ALongRunOfUnchangedReadsAndEmptyPollsIsWaiting) {
  IdlePacer pacer;
  // The first read only sets the step to compare with; it does not count as idle.
  pacer.clockRead(100);
  for (int i = 0; i < IdlePacer::IDLE_CALLS_BEFORE_SLEEP - 1; ++i) {
    pacer.clockRead(100);
    EXPECT_FALSE(pacer.plainlyWaiting()) << "after " << i + 1 << " idle calls";
  }
  // Unchanged reads and empty polls share one count, so this poll is the call that reaches the
  // limit.
  pacer.keyPolled(false);
  EXPECT_TRUE(pacer.plainlyWaiting());
}

TEST(IdlePacer, ANewStepAKeyOrADrawingEndsTheWait) {
  const auto waitingPacer = [] {
    IdlePacer pacer;
    pacer.clockRead(7);
    for (int i = 0; i < IdlePacer::IDLE_CALLS_BEFORE_SLEEP; ++i) pacer.keyPolled(false);
    return pacer;
  };
  IdlePacer newStep = waitingPacer();
  ASSERT_TRUE(newStep.plainlyWaiting());
  newStep.clockRead(8);
  EXPECT_FALSE(newStep.plainlyWaiting());

  IdlePacer key = waitingPacer();
  key.keyPolled(true);
  EXPECT_FALSE(key.plainlyWaiting());

  IdlePacer drawing = waitingPacer();
  drawing.surfaceChanged();
  EXPECT_FALSE(drawing.plainlyWaiting());

  // Midnight: the step falls back to 0, which is a new step too.
  IdlePacer midnight;
  // Any different step ends the wait, not just a higher one.
  midnight.clockRead(1'573'042);  // the day's last step
  for (int i = 0; i < IdlePacer::IDLE_CALLS_BEFORE_SLEEP; ++i) midnight.clockRead(1'573'042);
  midnight.clockRead(0);
  EXPECT_FALSE(midnight.plainlyWaiting());
}

}  // namespace
}  // namespace talvex
