/*
 * Tests the detector that tells from a run of clock reads and key polls bringing nothing new that
 * the program is only waiting.
 */
#include "platform/web/step_wait.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

TEST(StepWait, OnlyALongRunOfFruitlessCallsCountsAsWaiting) {
  StepWaitWatch watch;
  watch.clockRead(10);
  // The first read of step 10 does not count towards the run, so this loop stops one call short of
  // the limit and the poll after it reaches it.
  for (int i = 1; i < StepWaitWatch::IDLE_CALLS_BEFORE_SLEEP; ++i) {
    i % 2 ? watch.clockRead(10) : watch.keyPolled(false);
    EXPECT_FALSE(watch.plainlyWaiting()) << i;
  }
  watch.keyPolled(false);
  EXPECT_TRUE(watch.plainlyWaiting());
  watch.clockRead(11);  // a new step: the core has work
  EXPECT_FALSE(watch.plainlyWaiting());
}

TEST(StepWait, AKeyADrawingOrASleepEndsTheRun) {
  for (int ending = 0; ending < 3; ++ending) {
    StepWaitWatch watch;
    for (int i = 0; i < 10; ++i) watch.keyPolled(false);
    ASSERT_TRUE(watch.plainlyWaiting());
    if (ending == 0) watch.keyPolled(true);
    if (ending == 1) watch.surfaceChanged();
    if (ending == 2) watch.slept();
    EXPECT_FALSE(watch.plainlyWaiting()) << ending;
  }
}

}  // namespace
}  // namespace talvex
