// The waits of the homes scene: their length in clock steps, and midnight, when the time of day
// falls back to 0 while a wait is running.
#include "pictures/scene_pause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/start_up.h"
#include "display/time_of_day.h"
#include "pictures/homes_scene.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

// About 0.055 seconds. The time of day moves only in these steps, so a wait can begin or end
// part-way through one; the bounds below allow for that.
constexpr double CLOCK_STEP_SECONDS = 65536.0 / 1193182.0;
// A wait still running after this much virtual time has hung; the platform then stops it.
constexpr int64_t HANG_MICROSECONDS = 60 * MICROSECONDS_PER_SECOND;

// For 5.0 seconds the start lies 5,000,000 microseconds short of a full day, so midnight comes 5
// virtual seconds into the run.
VirtualPlatform::Start startBeforeMidnight(double seconds) {
  VirtualPlatform::Start start;
  start.microsecondsSinceMidnight =
      MICROSECONDS_PER_DAY - static_cast<int64_t>(seconds * MICROSECONDS_PER_SECOND);
  return start;
}

class ScenePause : public ::testing::Test {
 protected:
  // Assigns into the existing platform, so display stays attached to the same object. The new
  // value brings its own clock, which is why the stop is set again here and why tests measure from
  // moment 0 afterwards.
  void startAt(VirtualPlatform::Start start) {
    platform = VirtualPlatform(start);
    platform.stopAt(HANG_MICROSECONDS);
  }
  double secondsSince(int64_t moment) const {
    return static_cast<double>(platform.elapsedMicroseconds() - moment) / MICROSECONDS_PER_SECOND;
  }

  // Declared before display, which is constructed from it.
  VirtualPlatform platform;
  Display display{platform};
};

TEST_F(ScenePause, LastsItsLengthInClockReadingsAndAtMostOneStepMore) {
  platform.stopAt(HANG_MICROSECONDS);
  for (float seconds : {0.2f, 0.3f, 0.4f, 0.6f, 15.0f}) {
    const int64_t before = platform.elapsedMicroseconds();
    const float startReading = secondsSinceMidnight(display);
    pauseScene(display, seconds);
    const float endReading = secondsSinceMidnight(display);
    // Comparing readings works only while the time of day does not fall back to 0, so the midnight
    // tests measure elapsed time instead.
    EXPECT_GE(endReading, startReading + seconds) << seconds;
    // The first reading may already be almost a step old, so 0.2 seconds by the clock can take as
    // little as about 0.145 of elapsed time.
    EXPECT_GE(secondsSince(before), seconds - CLOCK_STEP_SECONDS) << seconds;
    EXPECT_LE(secondsSince(before), seconds + CLOCK_STEP_SECONDS) << seconds;
  }
}

TEST_F(ScenePause, APauseAcrossMidnightEndsAfterItsLength) {
  struct Case {
    double secondsBeforeMidnight;
    float pause;
  };
  // Midnight falls at different points of the wait: almost at once with 0.01 of 0.2, just before
  // the end with 0.19 of 0.2.
  const std::vector<Case> cases = {{0.01, 0.2f}, {0.1, 0.4f},  {0.3, 0.4f},
                                   {0.45, 0.6f}, {0.19, 0.2f}, {5.0, 15.0f}};
  for (const Case& c : cases) {
    startAt(startBeforeMidnight(c.secondsBeforeMidnight));
    pauseScene(display, c.pause);
    EXPECT_GE(secondsSince(0), c.pause - CLOCK_STEP_SECONDS) << c.secondsBeforeMidnight;
    EXPECT_LE(secondsSince(0), c.pause + CLOCK_STEP_SECONDS) << c.secondsBeforeMidnight;
  }
}

TEST_F(ScenePause, TheHoldAcrossMidnightEndsAfterFifteenSecondsOrWithAKey) {
  startAt(startBeforeMidnight(5.0));
  EXPECT_EQ(holdForKey(display, 15.0f), "");
  EXPECT_GE(secondsSince(0), 15.0 - CLOCK_STEP_SECONDS);
  EXPECT_LE(secondsSince(0), 15.0 + CLOCK_STEP_SECONDS);

  startAt(startBeforeMidnight(5.0));
  // At 12 seconds midnight is 7 seconds past and the hold has 3 left, so the key must still be
  // noticed after the fallback.
  platform.queueKeyAt(12 * MICROSECONDS_PER_SECOND, {'k', 0});
  EXPECT_EQ(holdForKey(display, 15.0f), "k");
  EXPECT_LT(secondsSince(12 * MICROSECONDS_PER_SECOND), 0.005);
}

TEST_F(ScenePause, TheHoldTakesOneKeyAndLeavesTheRest) {
  platform.queueKey({0, 59});
  platform.queueKey({'a', 0});
  // The explicit length keeps the leading zero byte, at which a plain literal would end. Code 59
  // is the character ';'.
  EXPECT_EQ(holdForKey(display, 15.0f), std::string("\0;", 2));
  EXPECT_EQ(platform.keysWaiting(), 1u);
}

TEST(HomesSceneAtMidnight, TheWholeSceneEndsWhenItsWaitsSpanMidnight) {
  // Counted from the platform's start, so any time startUp takes comes off before the scene
  // begins.
  for (double secondsBeforeMidnight : {1.0, 3.0, 10.0}) {
    VirtualPlatform platform(startBeforeMidnight(secondsBeforeMidnight));
    platform.stopAt(HANG_MICROSECONDS);
    Program program{platform};
    startUp(program);
    program.figures.debtNow = DEFAULT_BASE_DEBT;
    const int64_t start = platform.elapsedMicroseconds();
    showHomesScene(program);
    const double seconds =
        static_cast<double>(platform.elapsedMicroseconds() - start) / MICROSECONDS_PER_SECOND;
    // 4.7 seconds of pauses while drawing and the hold of 15, each up to a step longer.
    EXPECT_GE(seconds, 19.7 - CLOCK_STEP_SECONDS) << secondsBeforeMidnight;
    // Eighteen waits: seventeen pauses while drawing and the hold.
    EXPECT_LE(seconds, 19.7 + 18 * CLOCK_STEP_SECONDS) << secondsBeforeMidnight;
    EXPECT_EQ(program.figures.autoMode, 1);
  }
}

}  // namespace
}  // namespace talvex
