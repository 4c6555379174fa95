#include "platform/window/idle_pacer.h"

namespace talvex {

int64_t pcTimerStep(int64_t microsecondsSinceMidnight) {
  return microsecondsSinceMidnight * PC_TIMER_STEPS_NUMERATOR / PC_TIMER_MICROSECONDS_DENOMINATOR;
}

int64_t pcTimerStepStart(int64_t step) {
  // Rounded up: the first whole microsecond that is no longer in the step before.
  return (step * PC_TIMER_MICROSECONDS_DENOMINATOR + PC_TIMER_STEPS_NUMERATOR - 1) /
         PC_TIMER_STEPS_NUMERATOR;
}

int64_t microsecondsToNextStep(int64_t microsecondsSinceMidnight) {
  return pcTimerStepStart(pcTimerStep(microsecondsSinceMidnight) + 1) - microsecondsSinceMidnight;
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
