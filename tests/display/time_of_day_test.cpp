#include "display/time_of_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "numbers/number_text.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

constexpr int64_t MS = 1000;

VirtualPlatform::Start startAt(CalendarDate date, int64_t microsecondsSinceMidnight) {
  return {date, microsecondsSinceMidnight, MS};
}

struct ClockTest : ::testing::Test {
  VirtualPlatform platform;
  Display display{platform};
};

TEST_F(ClockTest, TwoReadsWithinOneTimerStepAgree) {
  const float first = secondsSinceMidnight(display);
  const float second = secondsSinceMidnight(display);
  EXPECT_EQ(first, second);
  EXPECT_NEAR(first, 12 * 3600, 0.06);
}

TEST_F(ClockTest, ValuesAreWholeHundredthsThatStepAbout18TimesASecond) {
  std::set<float> seen;
  for (int read = 0; read < 1000; ++read) seen.insert(secondsSinceMidnight(display));
  EXPECT_TRUE(seen.size() == 18 || seen.size() == 19) << seen.size();
  float previous = *seen.begin();
  for (float value : seen) {
    // Near noon a single is as fine as 1/256 s: a whole hundredth is within half of that.
    const double hundredths = value * 100.0;
    EXPECT_NEAR(hundredths, std::round(hundredths), 100.0 / 512) << value;
    if (value != previous) {
      const long gap = std::lround((value - previous) * 100.0);
      EXPECT_TRUE(gap == 5 || gap == 6) << previous << " to " << value;
    }
    previous = value;
  }
}

// Waits, as the tick loop does, until the time has grown by 0.1; returns the timer steps seen.
int stepsUntilGrowthOfATenth(Display& display) {
  const float start = secondsSinceMidnight(display);
  const float target = start + 0.1f;
  int changes = 0;
  float last = start;
  for (float now = start; now < target;) {
    now = secondsSinceMidnight(display);
    if (now != last) ++changes;
    last = now;
  }
  return changes;
}

// Two steps show 11 hundredths in most places of the day; where they show only 10, the single
// sum start + 0.1 can land just above the later value and the wait takes a third step. The
// starts below are of the usual kind.
TEST(ClockWait, AWaitForAGrowthOfATenthEndsAfterTwoSteps) {
  for (int64_t startMs : {0, 17, 40, 54, 300, 777}) {
    VirtualPlatform platform(
        startAt({1993, 3, 10}, 12 * 3600 * MICROSECONDS_PER_SECOND + startMs * MS));
    Display display(platform);
    const int64_t before = platform.elapsedMicroseconds();
    EXPECT_EQ(stepsUntilGrowthOfATenth(display), 2) << startMs;
    // Two steps of 1/18.2 s: between one and two of them have passed in full.
    const int64_t waited = platform.elapsedMicroseconds() - before;
    EXPECT_GT(waited, 54 * MS) << startMs;
    EXPECT_LE(waited, 111 * MS) << startMs;
  }
}

TEST(ClockMidnight, TheValueFallsBackToZero) {
  VirtualPlatform platform(startAt({1993, 12, 31}, MICROSECONDS_PER_DAY - 5 * MS));
  Display display(platform);
  const float beforeMidnight = secondsSinceMidnight(display);
  EXPECT_LT(beforeMidnight, 86400.0f);
  EXPECT_GT(beforeMidnight, 86399.9f);
  EXPECT_EQ(todayText(display), "12-31-1993");
  for (int read = 0; read < 10; ++read) secondsSinceMidnight(display);
  EXPECT_EQ(secondsSinceMidnight(display), 0.0f);
  EXPECT_EQ(todayText(display), "01-01-1994");
}

TEST(TodayText, MonthDayAndYearWithLeadingZeros) {
  VirtualPlatform platform(startAt({1993, 3, 7}, 0));
  Display display(platform);
  const std::string today = todayText(display);
  EXPECT_EQ(today, "03-07-1993");
  EXPECT_EQ(parseNumber(today.substr(0, 2)).value, 3);
  EXPECT_EQ(parseNumber(today.substr(3, 2)).value, 7);
  EXPECT_EQ(parseNumber(today.substr(8)).value, 93);
}

TEST(TimeOfDayAfter, ReadingsPastMidnightGoOnFromTheDayBefore) {
  struct Case {
    float start, now;
    double expected;
  };
  const Case cases[] = {
      {100.0f, 250.5f, 250.5},            // the same day: the reading itself
      {100.0f, 100.0f, 100.0},            // no time passed
      {86399.5f, 0.25f, 86400.25},        // midnight passed: the day is added
      {86390.0f, 86399.875f, 86399.875},  // just before midnight
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timeOfDayAfter(c.start, c.now), c.expected) << c.start << " then " << c.now;
  }
}

}  // namespace
}  // namespace talvex
