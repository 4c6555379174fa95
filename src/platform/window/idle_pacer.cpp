#include "platform/window/idle_pacer.h"

namespace talvex {

int64_t pcTimerStepStart(int64_t step) {
  constexpr int64_t MICROSECONDS_PER_SECOND = 1'000'000;
  // Rounded up: the first whole microsecond that is no longer in the step before.
  return (step * PC_TIMER_DIVISOR * MICROSECONDS_PER_SECOND + PC_TIMER_INPUT_HZ - 1) /
         PC_TIMER_INPUT_HZ;
}

int64_t microsecondsToNextStep(int64_t microsecondsSinceMidnight) {
  return pcTimerStepStart(timerStepAt(microsecondsSinceMidnight) + 1) - microsecondsSinceMidnight;
}

void IdlePacer::clockRead(int64_t step) {
  if (step != lastStep_) {
    lastStep_ = step;
    idleCalls_ = 0;
  } else {
    ++idleCalls_;
  }
}

void IdlePacer::keyPolled(bool keyFound) {
  if (keyFound) {
    idleCalls_ = 0;
  } else {
    ++idleCalls_;
  }
}

}  // namespace talvex
