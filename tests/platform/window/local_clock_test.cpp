/*
 * Checks that localReadingOf splits a moment into the local calendar date and the microseconds
 * since local midnight. Each test first fixes TZ through a TimeZone object, which must live until
 * the reading is taken, so the results do not depend on the machine's own zone.
 */
#include "platform/window/local_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace talvex {
namespace {

using std::chrono::microseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

// Sets the time zone for one test and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // Copied into a string, because setenv may overwrite what getenv's pointer refers to.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", zone, 1);
    // Makes the C library take up the new TZ; the destructor does the same after putting the old
    // one back.
    tzset();
  }
  ~TimeZone() {
    if (hadOld_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string old_;
  // Tells a TZ that was not set, and must be removed again, from one that was set but empty.
  bool hadOld_ = false;
};

// 7 March 1993, 12:34:56 UTC, as seconds since 1970.
constexpr int64_t MARCH_7_1993_123456_UTC = 731'507'696;

TEST(LocalClock, ReadsTheDateAndMicrosecondsSinceMidnight) {
  const TimeZone utc("UTC0");
  const auto moment =
      system_clock::time_point(seconds(MARCH_7_1993_123456_UTC)) + microseconds(789'012);
  const ClockReading reading = localReadingOf(moment);
  EXPECT_EQ(reading.date, (CalendarDate{1993, 3, 7}));
  // 12:34:56 is 45,296 seconds into the day, so the reading is 45,296,789,012.
  EXPECT_EQ(reading.microsecondsSinceMidnight, ((12 * 60 + 34) * 60 + 56) * 1'000'000LL + 789'012);
}

// 45,296 - 38,096 leaves 7,200 seconds, which is 02:00 UTC; five hours back crosses midnight, so
// the date must change with the time.
TEST(LocalClock, FollowsTheLocalTimeZone) {
  const TimeZone eastern("EST5");  // five hours behind UTC, no summer time
  // 02:00 UTC on 7 March is 21:00 on 6 March in the zone.
  const auto moment = system_clock::time_point(seconds(MARCH_7_1993_123456_UTC - 38'096));
  const ClockReading reading = localReadingOf(moment);
  EXPECT_EQ(reading.date, (CalendarDate{1993, 3, 6}));
  EXPECT_EQ(reading.microsecondsSinceMidnight, 21LL * 3600 * 1'000'000);
}

TEST(LocalClock, TheLastMicrosecondOfTheDayStaysInTheDay) {
  const TimeZone utc("UTC0");
  // 45,296 + 41,104 = 86,400 seconds, exactly the end of the day.
  const auto midnight = system_clock::time_point(seconds(MARCH_7_1993_123456_UTC + 41'104));
  const ClockReading before = localReadingOf(midnight - microseconds(1));
  EXPECT_EQ(before.date, (CalendarDate{1993, 3, 7}));
  EXPECT_EQ(before.microsecondsSinceMidnight, 86'400'000'000LL - 1);
  const ClockReading after = localReadingOf(midnight);
  EXPECT_EQ(after.date, (CalendarDate{1993, 3, 8}));
  EXPECT_EQ(after.microsecondsSinceMidnight, 0);
}

}  // namespace
}  // namespace talvex
