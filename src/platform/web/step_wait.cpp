/*
 * Counts successive calls that bring nothing new; a changed step or a found key resets it.
 */
#include "platform/web/step_wait.h"

namespace talvex {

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
