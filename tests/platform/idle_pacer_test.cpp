#include "platform/idle_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace talvex {
namespace {

// Drives a pacer through a script of the core's calls, one letter each, as the platform would:
// at every call the pacer finds plainly waiting, the core is put to sleep.
//   0-9, A-J  the clock read in step base + 0 ... base + 19
//   z         the clock read in step 0 of the next day (later steps count from it)
//   .         the same step read again       d  the surface changed
//   k         an empty key poll              K  a key taken
// The answer has one letter per step read: how many steps ahead the first sleep in that step
// wakes ('1': the next step, '2': through the next one as well), 'i' when only input wakes it,
// or '-' when there was none.
std::string sleeps(const std::string& calls, int64_t base = 1000,
                   StepSkipping skipping = StepSkipping::BetweenTicks) {
  IdlePacer pacer(skipping);
  int64_t step = base;
  std::string out;
  bool sleptThisStep = false;
  for (const char call : calls) {
    const bool newStep =
        (call >= '0' && call <= '9') || (call >= 'A' && call <= 'J') || call == 'z';
    if (newStep) {
      if (call == 'z') base = 0;
      step = call == 'z' ? 0 : base + (call <= '9' ? call - '0' : call - 'A' + 10);
      out += '-';
      sleptThisStep = false;
      pacer.clockRead(step);
    } else if (call == '.') {
      pacer.clockRead(step);
    } else if (call == 'k' || call == 'K') {
      pacer.keyPolled(call == 'K');
    } else if (call == 'd') {
      pacer.surfaceChanged();
    }
    if (pacer.plainlyWaiting()) {
      const int64_t wake = pacer.sleepUntilStep();
      const char ahead = wake == WAKE_ON_INPUT ? 'i' : static_cast<char>('0' + (wake - step));
      if (!sleptThisStep) out.back() = ahead;
      sleptThisStep = true;
    }
  }
  return out;
}

// The main loop's step as the core goes through it: the tick's two reads, the figures drawn and
// presented, the one key poll, then reads until it is put to sleep. A waiting step: reads only.
std::string tick(char step) {
  return std::string{step} + ".dk......";
}
std::string wait(char step) {
  return std::string{step} + "......";
}

// Ticks on every second step from 0 to 6: by the fourth the rhythm is taken as settled.
const std::string SETTLED =
    tick('0') + wait('1') + tick('2') + wait('3') + tick('4') + wait('5') + tick('6');
const std::string SETTLED_SLEEPS = "1111112";

struct PacerCase {
  const char* name;
  std::string calls;
  std::string expected;
};

TEST(IdlePacer, WhenToSleepAndHowFar) {
  const std::vector<PacerCase> cases = {
      {"a brief run of reads never sleeps", "0..", "-"},
      {"a tick's reads, drawing and key poll are not waiting", "0.dk....", "-"},
      {"six calls seeing nothing new are waiting", "0.....k", "1"},
      {"a drawing starts the count again", "0....d.....", "-"},
      {"  and six calls after it are waiting", "0....d......", "1"},
      {"a key taken starts the count again", "0....K.....", "-"},
      {"the main loop's rhythm sleeps through the step between ticks", SETTLED, SETTLED_SLEEPS},
      {"  and keeps doing so, the step slept through counted as waited",
       SETTLED + tick('8') + tick('A') + tick('C'), SETTLED_SLEEPS + "222"},
      {"a tick one step after the last starts the count of ticks again",
       SETTLED + tick('8') + tick('9') + wait('A') + tick('B'), SETTLED_SLEEPS + "2111"},
      {"a key taken in a tick does too (the command may wait a single step)",
       SETTLED + "8.dK......", SETTLED_SLEEPS + "1"},
      {"a missed step (a busy core, the clock set) does too",
       SETTLED + tick('9') + wait('A') + tick('B'), SETTLED_SLEEPS + "111"},
      {"a screen polling only the keyboard sleeps until input, whatever the step",
       "0dkkkkkk" + std::string("1kkkkkk") + "2kkkkkk" + "3kkkkkk" + "4kkkkkk" + "5kkkkkk",
       "iiiiii"},
      {"a pause of several steps wakes at every step",
       "0d......" + wait('1') + wait('2') + wait('3') + "4d......" + wait('5') + wait('6') +
           wait('7') + "8d......",
       "111111111"},
      {"a busy step with no calls in it is not a waiting one",
       tick('0') + tick('2') + tick('4') + tick('6') + tick('8'), "11111"},
  };
  for (const PacerCase& c : cases) {
    EXPECT_EQ(sleeps(c.calls), c.expected) << c.name << "\n  calls " << c.calls;
  }
}

TEST(IdlePacer, MidnightStartsTheCountOfTicksAgain) {
  // Settled ticks on the day's last steps, then step 0 of the next day.
  const int64_t lastStepOfDay = 1'573'042;
  EXPECT_EQ(sleeps(SETTLED + tick('z') + wait('1') + tick('2'), lastStepOfDay - 6),
            SETTLED_SLEEPS + "111");
}

TEST(IdlePacer, NothingToWakeForBeforeTheFirstRead) {
  IdlePacer pacer;
  for (int i = 0; i < IdlePacer::IDLE_CALLS_BEFORE_SLEEP; ++i) pacer.keyPolled(false);
  ASSERT_TRUE(pacer.plainlyWaiting());
  EXPECT_EQ(pacer.sleepUntilStep(), -1);
}

// The page's pacer: its sleep cannot be cut short by a key, so it wakes at every step.
TEST(IdlePacer, WithoutSkippingTheMainLoopWakesAtEveryStep) {
  EXPECT_EQ(sleeps(SETTLED + tick('8') + tick('A') + tick('C'), 1000, StepSkipping::Never),
            "1111111111");
}

TEST(IdlePacer, OnlyALongRunOfFruitlessCallsCountsAsWaiting) {
  IdlePacer pacer(StepSkipping::Never);
  pacer.clockRead(10);
  for (int i = 1; i < IdlePacer::IDLE_CALLS_BEFORE_SLEEP; ++i) {
    i % 2 ? pacer.clockRead(10) : pacer.keyPolled(false);
    EXPECT_FALSE(pacer.plainlyWaiting()) << i;
  }
  pacer.keyPolled(false);
  EXPECT_TRUE(pacer.plainlyWaiting());
  pacer.clockRead(11);  // a new step: the core has work
  EXPECT_FALSE(pacer.plainlyWaiting());
}

TEST(IdlePacer, AKeyADrawingOrASleepEndsTheRun) {
  for (int ending = 0; ending < 3; ++ending) {
    IdlePacer pacer(StepSkipping::Never);
    for (int i = 0; i < 10; ++i) pacer.keyPolled(false);
    ASSERT_TRUE(pacer.plainlyWaiting());
    if (ending == 0) pacer.keyPolled(true);
    if (ending == 1) pacer.surfaceChanged();
    if (ending == 2) pacer.sleepUntilStep();
    EXPECT_FALSE(pacer.plainlyWaiting()) << ending;
  }
}

// The core's last read was in step 1000; then a run of idle calls.
struct WaitingRunCase {
  const char* name;
  std::string run;  // the calls that make the run of idle calls: k an empty poll, . a read
  int64_t expectedWake;
};

TEST(IdlePacer, AWaitForAKeyAloneSleepsUntilInput) {
  const std::vector<WaitingRunCase> cases = {
      {"keys alone: only input wakes it", "kkkkkk", WAKE_ON_INPUT},
      {"  however long it has polled", "kkkkkkkkkkkkkkkkkkkkkkkk", WAKE_ON_INPUT},
      {"a core also reading the clock wakes in the step it has not seen", "k.k.k.", 1001},
      {"  even when the read came first", ".kkkkk", 1001},
      {"  or last", "kkkkk.", 1001},
  };
  for (const WaitingRunCase& c : cases) {
    IdlePacer pacer;
    pacer.clockRead(1000);
    pacer.surfaceChanged();
    for (const char call : c.run) call == '.' ? pacer.clockRead(1000) : pacer.keyPolled(false);
    ASSERT_TRUE(pacer.plainlyWaiting()) << c.name;
    EXPECT_EQ(pacer.sleepUntilStep(), c.expectedWake) << c.name;
  }
}

TEST(IdlePacer, AScreenWaitingForAKeySleepsWithNoTimerAtEveryWait) {
  // The help menu: drawn in step 1000, then key polls alone for as long as it is shown; each
  // wake (an event of the window, say) is followed by another sleep with no timer.
  IdlePacer pacer;
  pacer.clockRead(1000);
  pacer.surfaceChanged();
  for (int64_t present = 1000; present < 1010; ++present) {
    for (int i = 0; i < IdlePacer::IDLE_CALLS_BEFORE_SLEEP; ++i) pacer.keyPolled(false);
    ASSERT_TRUE(pacer.plainlyWaiting());
    const int64_t halfAStepIn = timerStepStart(present) + 27'000;
    EXPECT_EQ(sleepMillisecondsUntil(pacer.sleepUntilStep(), halfAStepIn), NO_TIME_LIMIT)
        << present;
  }
}

struct SleepCase {
  const char* name;
  int64_t wakeStep;
  int64_t now;  // microseconds since midnight
  int64_t expectedMs;
};

TEST(SleepMillisecondsUntil, WakesInTheStepRoundedUpAndNeverPastMidnight) {
  const int64_t lastStepOfDay = 1'573'042;
  const std::vector<SleepCase> cases = {
      {"to the next step: step 1 starts at 54,926 us", 1, 0, 55},
      {"a microsecond before the step still sleeps a whole millisecond", 1, 54'925, 1},
      {"a step already begun: no sleep", 1, 54'926, 0},
      {"  nor for one long past", 1, 1'000'000, 0},
      {"before the first read: the step after now", -1, 54'926, 55},
      {"two steps ahead, as between two ticks", 3, 54'926, 110},
      {"never longer than the longest sleep (a clock set back)", 100, 0, LONGEST_SLEEP_MS},
      {"a core waiting for input alone: no timer", WAKE_ON_INPUT, 54'926, NO_TIME_LIMIT},
      {"the day's last step wakes at midnight, not at the next day's step 1", lastStepOfDay + 1,
       MICROSECONDS_PER_DAY - 2'500, 3},
  };
  for (const SleepCase& c : cases) {
    EXPECT_EQ(sleepMillisecondsUntil(c.wakeStep, c.now), c.expectedMs) << c.name;
  }
}

}  // namespace
}  // namespace talvex
