// When the core is plainly busy-waiting, and how long it may sleep: the PC timer's steps, the
// only moments at which the time of day the core sees can change.
#pragma once

#include <cstdint>

#include "platform/pc_timer.h"

namespace talvex {

// The first microsecond of the day at which the timer stands at step (see timerStepAt, the
// display layer's reading of the same timer).
int64_t pcTimerStepStart(int64_t step);
// Microseconds from the given moment to the timer's next step.
int64_t microsecondsToNextStep(int64_t microsecondsSinceMidnight);

// Watches the core's clock reads and key polls. A run of calls that see neither a new timer
// step nor a key means the core is waiting for one of them. A short run is not: the core may
// read the clock twice in a row and count on both readings falling in the same step, so it must
// never be put to sleep between them.
class IdlePacer {
 public:
  static constexpr int IDLE_CALLS_BEFORE_SLEEP = 6;

  void clockRead(int64_t step);
  void keyPolled(bool keyFound);
  // The core drew something: it is working, not waiting.
  void surfaceChanged() { idleCalls_ = 0; }

  bool plainlyWaiting() const { return idleCalls_ >= IDLE_CALLS_BEFORE_SLEEP; }

 private:
  int64_t lastStep_ = -1;
  int idleCalls_ = 0;
};

}  // namespace talvex
