// When the core is plainly waiting for the clock, and how long the page may then sleep: until the
// PC timer's next step, the first moment the time of day the core sees can change.
#pragma once

#include <cstdint>

namespace talvex {

// Watches the core's clock reads and key polls. A run of calls that see neither a new timer step
// nor a key nor a drawing means the core is waiting. A short run does not: the core may read the
// clock twice and count on both readings falling in one step, so it must not sleep between them.
class StepWaitWatch {
 public:
  static constexpr int IDLE_CALLS_BEFORE_SLEEP = 6;

  void clockRead(int64_t step);
  void keyPolled(bool keyFound);
  void surfaceChanged() { idleCalls_ = 0; }
  // The core has just slept through a step: the count starts again.
  void slept() { idleCalls_ = 0; }

  bool plainlyWaiting() const { return idleCalls_ >= IDLE_CALLS_BEFORE_SLEEP; }

 private:
  int64_t lastStep_ = -1;
  int idleCalls_ = 0;
};

}  // namespace talvex
