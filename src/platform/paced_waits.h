// The core's two waiting calls, readClock and nextKey, around the idle pacer, written once for
// every platform that sleeps: each call first does the platform's own upkeep, then puts a
// plainly waiting core to sleep until the step the pacer names, or until input for a core that
// only polls the keys.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/idle_pacer.h"
#include "platform/platform.h"

namespace talvex {

// What a platform supplies to the shared waits.
class WaitingPlatform {
 public:
  virtual ~WaitingPlatform() = default;

  // The upkeep before every clock read and key poll (events read, a stop noticed, a frame sent);
  // may throw ProgramStopped.
  virtual void beforeWaitingCall() = 0;
  virtual ClockReading localClock() = 0;
  virtual bool keyWaiting() const = 0;
  virtual std::optional<KeyStroke> takeKey() = 0;
  // Sleeps for milliseconds (always more than 0), or with NO_TIME_LIMIT until input arrives; any
  // input that the core or the platform must see ends it early.
  virtual void sleep(int64_t milliseconds) = 0;
};

class PacedWaits {
 public:
  PacedWaits(WaitingPlatform& platform, StepSkipping skipping)
      : platform_(platform), pacer_(skipping) {}

  ClockReading readClock();
  std::optional<KeyStroke> nextKey();
  // The core drew something: it is working, not waiting.
  void surfaceChanged() { pacer_.surfaceChanged(); }

 private:
  void sleepWhileWaiting();

  WaitingPlatform& platform_;
  IdlePacer pacer_;
};

}  // namespace talvex
