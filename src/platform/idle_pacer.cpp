#include "platform/idle_pacer.h"

#include <algorithm>

#include "platform/platform.h"

namespace talvex {

void IdlePacer::clockRead(int64_t step) {
  if (step == step_) {
    ++idleCalls_;
    clockInRun_ = true;
    return;
  }
  const bool skippedOne = step == skippedTo_ && step == step_ + 2;
  if (step == step_ + 1 || skippedOne) {
    endStep(currentKind());
    // The step slept through counts as waited: the core never saw it.
    if (skippedOne) endStep(StepKind::Waiting);
  } else {
    previousKind_ = StepKind::Other;
    regularTicks_ = 0;
  }
  startStep(step);
}

void IdlePacer::keyPolled(bool keyFound) {
  worked_ = true;
  if (keyFound) {
    keyTaken_ = true;
    startRun();
  } else {
    ++idleCalls_;
  }
}

void IdlePacer::surfaceChanged() {
  worked_ = true;
  startRun();
}

int64_t IdlePacer::sleepUntilStep() {
  const bool keysOnly = !clockInRun_;
  startRun();
  if (step_ < 0) return -1;
  // A core polling only the keys sees no step: only a key (or the window's events) can end its
  // wait. One watching the clock wakes in the first step it has not seen, at once if that has
  // begun.
  if (keysOnly) return WAKE_ON_INPUT;
  slept_ = true;
  const bool tickJustDone =
      skipping_ == StepSkipping::BetweenTicks && currentKind() == StepKind::Working &&
      previousKind_ == StepKind::Waiting && regularTicks_ >= REGULAR_TICKS_BEFORE_SKIPPING;
  skippedTo_ = tickJustDone ? step_ + 2 : -1;
  return tickJustDone ? step_ + 2 : step_ + 1;
}

IdlePacer::StepKind IdlePacer::currentKind() const {
  if (keyTaken_) return StepKind::Other;
  if (worked_) return StepKind::Working;
  return slept_ ? StepKind::Waiting : StepKind::Other;
}

void IdlePacer::endStep(StepKind kind) {
  if (kind == StepKind::Working && previousKind_ == StepKind::Waiting) {
    ++regularTicks_;
  } else if (!(kind == StepKind::Waiting && previousKind_ == StepKind::Working)) {
    regularTicks_ = 0;
  }
  previousKind_ = kind;
}

void IdlePacer::startRun() {
  idleCalls_ = 0;
  clockInRun_ = false;
}

void IdlePacer::startStep(int64_t step) {
  step_ = step;
  startRun();
  worked_ = false;
  keyTaken_ = false;
  slept_ = false;
  skippedTo_ = -1;
}

int64_t sleepMillisecondsUntil(int64_t wakeStep, int64_t microsecondsSinceMidnight) {
  if (wakeStep == WAKE_ON_INPUT) return NO_TIME_LIMIT;
  const int64_t now = microsecondsSinceMidnight;
  const int64_t wakeAt = wakeStep < 0 ? now + microsecondsToNextStep(now)
                                      : std::min(timerStepStart(wakeStep), MICROSECONDS_PER_DAY);
  if (wakeAt <= now) return 0;
  return std::clamp<int64_t>((wakeAt - now + 999) / 1000, 1, LONGEST_SLEEP_MS);
}

}  // namespace talvex
