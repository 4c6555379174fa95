#include "platform/web/step_wait.h"

#include "platform/pc_timer.h"

namespace talvex {

int64_t microsecondsToNextTimerStep(int64_t microsecondsSinceMidnight) {
  constexpr int64_t MICROSECONDS_PER_SECOND = 1'000'000;
  const int64_t nextStep = timerStepAt(microsecondsSinceMidnight) + 1;
  // Rounded up: the first whole microsecond that lies in the next step.
  const int64_t nextStart =
      (nextStep * PC_TIMER_DIVISOR * MICROSECONDS_PER_SECOND + PC_TIMER_INPUT_HZ - 1) /
      PC_TIMER_INPUT_HZ;
  return nextStart - microsecondsSinceMidnight;
}

void StepWaitWatch::clockRead(int64_t step) {
  if (step != lastStep_) {
    lastStep_ = step;
    idleCalls_ = 0;
  } else {
    ++idleCalls_;
  }
}

void StepWaitWatch::keyPolled(bool keyFound) {
  idleCalls_ = keyFound ? 0 : idleCalls_ + 1;
}

}  // namespace talvex
