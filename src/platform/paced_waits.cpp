/*
 * Both waiting calls do the platform's upkeep, sleep if the pacer finds the core plainly waiting,
 * and then tell the pacer what they read, which it needs to judge later calls.
 */
#include "platform/paced_waits.h"

#include "platform/pc_timer.h"

namespace talvex {

ClockReading PacedWaits::readClock() {
  platform_.beforeWaitingCall();
  if (pacer_.plainlyWaiting()) sleepWhileWaiting();
  // Read after the sleep, so that the core sees the time it woke at.
  const ClockReading reading = platform_.localClock();
  pacer_.clockRead(timerStepAt(reading.microsecondsSinceMidnight));
  return reading;
}

std::optional<KeyStroke> PacedWaits::nextKey() {
  platform_.beforeWaitingCall();
  // A key that already waits is taken without sleeping first.
  if (!platform_.keyWaiting() && pacer_.plainlyWaiting()) sleepWhileWaiting();
  const std::optional<KeyStroke> key = platform_.takeKey();
  pacer_.keyPolled(key.has_value());
  return key;
}

void PacedWaits::sleepWhileWaiting() {
  const int64_t wakeStep = pacer_.sleepUntilStep();
  const int64_t sleepMs =
      sleepMillisecondsUntil(wakeStep, platform_.localClock().microsecondsSinceMidnight);
  if (sleepMs != 0) platform_.sleep(sleepMs);
}

}  // namespace talvex
