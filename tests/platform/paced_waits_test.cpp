#include "platform/paced_waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc_timer.h"

namespace talvex {
namespace {

constexpr int64_t MS = 1000;  // microseconds
constexpr int64_t START = 9 * 3600 * MICROSECONDS_PER_SECOND;

// A platform whose clock moves only while the core sleeps, with keys pressed at given moments.
// A key ends a sleep at the moment it is pressed; a sleep with no time limit and no key to come
// ends the run.
class FakePlatform : public WaitingPlatform {
 public:
  struct Press {
    int64_t at;  // microseconds since midnight
    char key;
  };
  class NothingWouldWake : public std::runtime_error {
   public:
    NothingWouldWake() : std::runtime_error("asleep with no timer and no key to come") {}
  };

  explicit FakePlatform(std::vector<Press> presses) : presses_(presses.begin(), presses.end()) {}

  void beforeWaitingCall() override { ++calls_; }
  ClockReading localClock() override { return {{2024, 5, 6}, now_}; }
  bool keyWaiting() const override { return !presses_.empty() && presses_.front().at <= now_; }
  std::optional<KeyStroke> takeKey() override {
    if (!keyWaiting()) return std::nullopt;
    const KeyStroke key{static_cast<uint8_t>(presses_.front().key), 0};
    presses_.pop_front();
    return key;
  }
  void sleep(int64_t milliseconds) override {
    ASSERT_TRUE(milliseconds > 0 || milliseconds == NO_TIME_LIMIT) << milliseconds;
    if (milliseconds == NO_TIME_LIMIT) {
      ++untimedSleeps_;
    } else {
      ++timedSleeps_;
    }
    // A key that came already waits in the buffer; the next to come ends the sleep.
    const auto coming = std::find_if(presses_.begin(), presses_.end(),
                                     [this](const Press& press) { return press.at > now_; });
    if (milliseconds == NO_TIME_LIMIT && coming == presses_.end()) throw NothingWouldWake();
    int64_t wakeAt = milliseconds == NO_TIME_LIMIT ? coming->at : now_ + milliseconds * MS;
    if (coming != presses_.end() && coming->at < wakeAt) wakeAt = coming->at;
    now_ = wakeAt;
  }

  int64_t now() const { return now_; }
  int sleeps() const { return timedSleeps_ + untimedSleeps_; }
  int untimedSleeps() const { return untimedSleeps_; }

 private:
  std::deque<Press> presses_;
  int64_t now_ = START;
  int64_t calls_ = 0;
  int timedSleeps_ = 0;
  int untimedSleeps_ = 0;
};

// A screen waiting for its key as the core does it: key polls and nothing else.
char waitForKey(PacedWaits& waits) {
  for (;;) {
    if (const auto key = waits.nextKey()) return static_cast<char>(key->character);
  }
}

TEST(PacedWaits, AScreenWaitingForItsKeySleepsUntilTheKeyWithNoTimer) {
  const int64_t pressedAt = START + 3600 * MICROSECONDS_PER_SECOND + 123 * MS;  // an hour on
  FakePlatform platform({{pressedAt, 'x'}});
  PacedWaits waits(platform, StepSkipping::BetweenTicks);
  waits.readClock();
  waits.surfaceChanged();  // the help menu drawn
  EXPECT_EQ(waitForKey(waits), 'x');
  EXPECT_EQ(platform.now(), pressedAt) << "the key is taken the moment it comes";
  EXPECT_EQ(platform.sleeps(), 1);
  EXPECT_EQ(platform.untimedSleeps(), 1);
}

TEST(PacedWaits, NothingButAKeyEndsTheWait) {
  FakePlatform platform({});
  PacedWaits waits(platform, StepSkipping::BetweenTicks);
  waits.readClock();
  EXPECT_THROW(waitForKey(waits), FakePlatform::NothingWouldWake);
}

// The main loop as the core runs it: a tick every second timer step (the figures drawn, one key
// poll), reading the clock in between. Returns the keys taken with the step each was taken in,
// and checks that every tick came in the very step it was due.
struct TickedKey {
  char key;
  int64_t takenInStep;
};
std::vector<TickedKey> runMainLoop(FakePlatform& platform, PacedWaits& waits, int64_t untilUs) {
  std::vector<TickedKey> taken;
  int64_t nextTick = timerStepAt(waits.readClock().microsecondsSinceMidnight);
  while (platform.now() < untilUs) {
    const int64_t step = timerStepAt(waits.readClock().microsecondsSinceMidnight);
    if (step < nextTick) continue;
    EXPECT_EQ(step, nextTick) << "a tick came a step late";
    waits.readClock();
    waits.surfaceChanged();
    if (const auto key = waits.nextKey()) {
      taken.push_back({static_cast<char>(key->character), step});
    }
    nextTick = step + 2;
  }
  return taken;
}

// How often the main loop wakes: a platform that input can wake sleeps through the step between
// ticks (a tick every second step, about 9.1 a second); one that cannot wakes at every step
// (about 18.2 a second). Neither ever sleeps without a time limit while the clock counts.
TEST(PacedWaits, TheMainLoopWakesOnceATickWhereInputCanWakeItAndAtEveryStepElsewhere) {
  struct Case {
    StepSkipping skipping;
    double fewestPerSecond;
    double mostPerSecond;
  };
  for (const Case& wakes :
       {Case{StepSkipping::BetweenTicks, 8.9, 9.4}, Case{StepSkipping::Never, 17.5, 18.8}}) {
    FakePlatform platform({});
    PacedWaits waits(platform, wakes.skipping);
    runMainLoop(platform, waits, START + 20 * MICROSECONDS_PER_SECOND);
    const double perSecond = static_cast<double>(platform.sleeps()) / 20;
    EXPECT_GT(perSecond, wakes.fewestPerSecond);
    EXPECT_LT(perSecond, wakes.mostPerSecond);
    EXPECT_EQ(platform.untimedSleeps(), 0);
  }
}

TEST(PacedWaits, TheMainLoopAnswersAKeyAtTheNextTick) {
  std::vector<FakePlatform::Press> presses;
  // Keys at all sorts of moments in the ticks' rhythm, once it has settled and before.
  for (int64_t at = START + 100 * MS; at < START + 20 * MICROSECONDS_PER_SECOND; at += 1'337 * MS) {
    presses.push_back({at, static_cast<char>('a' + presses.size() % 26)});
  }
  FakePlatform platform(presses);
  PacedWaits waits(platform, StepSkipping::BetweenTicks);
  const std::vector<TickedKey> taken =
      runMainLoop(platform, waits, START + 21 * MICROSECONDS_PER_SECOND);
  ASSERT_EQ(taken.size(), presses.size());
  for (size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(taken[i].key, presses[i].key);
    const int64_t pressedIn = timerStepAt(presses[i].at);
    EXPECT_GE(taken[i].takenInStep, pressedIn) << i;
    EXPECT_LE(taken[i].takenInStep, pressedIn + 2) << "kept waiting past the next tick: " << i;
  }
}

}  // namespace
}  // namespace talvex
