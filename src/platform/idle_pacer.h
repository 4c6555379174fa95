// When the core is plainly busy-waiting, and until which timer step it may sleep: the PC timer's
// steps are the only moments at which the time of day the core sees can change, and once the
// core has settled into ticking every second step, the step between two ticks changes nothing.
// Shared by every platform that sleeps (the window and the web page).
#pragma once

#include <cstdint>

#include "platform/pc_timer.h"

namespace talvex {

// A sleep never runs longer than this (two timer steps and a little), so that a clock set back or
// forward is noticed promptly.
constexpr int64_t LONGEST_SLEEP_MS = 120;

// The wake-up step of a core that reads no clock: nothing but input can change what it waits for.
constexpr int64_t WAKE_ON_INPUT = INT64_MAX;
// The length of a sleep that only input ends: no timer at all.
constexpr int64_t NO_TIME_LIMIT = -1;

// Whether a platform may sleep through the step between two ticks of the main loop.
enum class StepSkipping {
  BetweenTicks,  // the sleep ends early when input arrives, so a key is never kept waiting
  Never,         // the sleep runs its full length whatever arrives: wake at every step
};

// Watches the core's clock reads, key polls and drawing, step by step.
//
// Plainly waiting: a run of calls that see neither a new timer step nor a key. A short run is
// not: the core may read the clock twice in a row and count on both readings falling in the same
// step, so it must never be put to sleep between them.
//
// How far to sleep: a step in which the core drew or polled the keyboard is a working step; one
// in which it only read the clock until it was put to sleep is a waiting step. The main loop
// works in one step (its tick: the figures drawn, one key poll) and waits through the next, over
// and over. Once that rhythm has held for REGULAR_TICKS_BEFORE_SKIPPING ticks, a wait that
// begins in a working step lasts through the following step as well (unless the platform asks for
// StepSkipping::Never). A taken key, two working or two waiting steps in a row, or a step missed
// (the clock moved, midnight) end the rhythm; every other wait that reads the clock (a scene's
// pause) wakes at each step. A run of key polls alone (a screen waiting for its key, however long)
// sees no time pass: it sleeps until input arrives, with no timer.
class IdlePacer {
 public:
  static constexpr int IDLE_CALLS_BEFORE_SLEEP = 6;
  static constexpr int REGULAR_TICKS_BEFORE_SKIPPING = 2;

  explicit IdlePacer(StepSkipping skipping = StepSkipping::BetweenTicks) : skipping_(skipping) {}

  void clockRead(int64_t step);
  void keyPolled(bool keyFound);
  // The core drew something: it is working, not waiting.
  void surfaceChanged();

  bool plainlyWaiting() const { return idleCalls_ >= IDLE_CALLS_BEFORE_SLEEP; }

  // The platform puts the plainly waiting core to sleep: the timer step to wake it in (the next, or
  // the one after in the main loop's rhythm). A run of key polls alone wakes on input only:
  // WAKE_ON_INPUT. -1 before the first clock read. A wake that comes early, still in the same step,
  // needs a fresh run of idle calls before the next sleep.
  int64_t sleepUntilStep();

 private:
  enum class StepKind { Working, Waiting, Other };
  StepKind currentKind() const;
  // A step of this kind is over: the rhythm of working and waiting steps goes on or ends.
  void endStep(StepKind kind);
  // A fresh run of idle calls begins.
  void startRun();
  void startStep(int64_t step);

  StepSkipping skipping_;
  int64_t step_ = -1;
  int idleCalls_ = 0;
  bool clockInRun_ = false;  // the run of idle calls holds a clock read
  bool worked_ = false;      // drew or polled the keyboard in this step
  bool keyTaken_ = false;    // a key was delivered in this step
  bool slept_ = false;       // was put to sleep in this step
  int64_t skippedTo_ = -1;
  StepKind previousKind_ = StepKind::Other;
  int regularTicks_ = 0;  // working steps in a row, each after one waiting step
};

// How long a platform sleeps to wake in timer step wakeStep (-1: the step after the present one),
// in whole milliseconds from the moment of the day now: rounded up, so that the core wakes in the
// new step rather than just before it, never past midnight, which starts the timer's count
// afresh, and at most LONGEST_SLEEP_MS. 0 when that step has already begun: no sleep at all.
// NO_TIME_LIMIT for WAKE_ON_INPUT.
int64_t sleepMillisecondsUntil(int64_t wakeStep, int64_t microsecondsSinceMidnight);

}  // namespace talvex
