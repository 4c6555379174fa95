/*
 * Checks the conversion of a system clock moment into a local date and microseconds since
 * midnight, and of Unix seconds into Windows file time. Most clock tests first fix the process's
 * time zone through a guard object, then compare readings with values worked out by hand. The
 * direct look-up tested first then serves as the reference for the reader object, which is taken
 * through a series of moments.
 */
#include "platform/native/local_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/native/windows_file_time.h"

namespace talvex {
namespace {

using std::chrono::microseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

// Sets the time zone for one test and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The text is copied because setenv may invalidate the pointer getenv gave. The flag keeps a
    // TZ set to an empty string apart from one not set at all.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", zone, 1);
    // The C library takes up a changed TZ for certain only after tzset; localtime_r need not look
    // again by itself.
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
  // The LL keeps the product out of int: 45,296 seconds come to 45,296,789,012 microseconds with
  // the fraction, beyond 32 bits.
  EXPECT_EQ(reading.microsecondsSinceMidnight, ((12 * 60 + 34) * 60 + 56) * 1'000'000LL + 789'012);
}

TEST(LocalClock, FollowsTheLocalTimeZone) {
  // In a TZ string a positive offset lies west of UTC, the reverse of the usual sign.
  const TimeZone eastern("EST5");  // five hours behind UTC, no summer time
  // 02:00 UTC on 7 March is 21:00 on 6 March in the zone.
  const auto moment = system_clock::time_point(seconds(MARCH_7_1993_123456_UTC - 38'096));
  const ClockReading reading = localReadingOf(moment);
  EXPECT_EQ(reading.date, (CalendarDate{1993, 3, 6}));
  EXPECT_EQ(reading.microsecondsSinceMidnight, 21LL * 3600 * 1'000'000);
}

TEST(LocalClock, TheLastMicrosecondOfTheDayStaysInTheDay) {
  const TimeZone utc("UTC0");
  // 12:34:56 is 45,296 seconds into the day, and 41,104 more make 86,400.
  const auto midnight = system_clock::time_point(seconds(MARCH_7_1993_123456_UTC + 41'104));
  const ClockReading before = localReadingOf(midnight - microseconds(1));
  EXPECT_EQ(before.date, (CalendarDate{1993, 3, 7}));
  EXPECT_EQ(before.microsecondsSinceMidnight, 86'400'000'000LL - 1);
  const ClockReading after = localReadingOf(midnight);
  EXPECT_EQ(after.date, (CalendarDate{1993, 3, 8}));
  EXPECT_EQ(after.microsecondsSinceMidnight, 0);
}

// Plain integer division would round -250,000 us to second 0 with a negative fraction. Rounding
// down gives second -1 and a fraction of 750,000, hence 86,399,750,000.
TEST(LocalClock, AMomentBefore1970TakesItsFractionFromTheSecondBelowIt) {
  const TimeZone utc("UTC0");
  // A quarter second before 1 January 1970: 23:59:59.75 on the last day of 1969.
  const ClockReading reading = localReadingOf(system_clock::time_point(-microseconds(250'000)));
  EXPECT_EQ(reading.date, (CalendarDate{1969, 12, 31}));
  EXPECT_EQ(reading.microsecondsSinceMidnight, 86'400'000'000LL - 250'000);
}

// Second 60 counts as 59 with its fraction kept. Otherwise the first row would give
// 86,400,500,000, past the end of the day. Unix time has no number for a leap second, so the
// fields are handed in directly.
TEST(LocalClock, ALeapSecondIsHeldAtTheLastSecondOfItsDay) {
  struct Case {
    LocalTimeFields local;
    int64_t fraction;
    int64_t expected;
  };
  const Case cases[] = {
      {{1998, 12, 31, 23, 59, 60}, 500'000, 86'399'500'000LL},
      {{1998, 12, 31, 23, 59, 59}, 999'999, 86'399'999'999LL},
      {{1999, 1, 1, 0, 0, 0}, 0, 0},
      {{1993, 3, 7, 12, 34, 56}, 789'012, ((12 * 60 + 34) * 60 + 56) * 1'000'000LL + 789'012},
  };
  for (const Case& c : cases) {
    const ClockReading reading = readingOfLocalTime(c.local, c.fraction);
    EXPECT_EQ(reading.date, (CalendarDate{c.local.year, c.local.month, c.local.day}));
    EXPECT_EQ(reading.microsecondsSinceMidnight, c.expected) << c.local.second;
  }
}

TEST(LocalClock, TheReaderAgreesWithAFreshLookUpAcrossSecondsAndJumps) {
  const TimeZone eastern("EST5");
  // One reader serves the whole list, so anything it keeps from one moment must not spoil the
  // next. The order of the moments therefore matters: the start is 21:00 local time, 10,800
  // seconds before midnight, and the last entry returns to the first after the jump to 1969.
  LocalClockReader reader;
  const auto start = system_clock::time_point(seconds(MARCH_7_1993_123456_UTC - 38'096));
  // Within one second, into the next ones, across local midnight, back in time, before 1970.
  const system_clock::time_point moments[] = {
      start + microseconds(10),
      start + microseconds(999'999),
      start + seconds(1),
      start + seconds(1) + microseconds(500'000),
      start + seconds(10'800) - microseconds(1),
      start + seconds(10'800),
      start - seconds(1),
      system_clock::time_point(-microseconds(250'000)),
      start + microseconds(10),
  };
  for (const auto& moment : moments) {
    const ClockReading expected = localReadingOf(moment);
    const ClockReading reading = reader.readingOf(moment);
    EXPECT_EQ(reading.date, expected.date);
    EXPECT_EQ(reading.microsecondsSinceMidnight, expected.microsecondsSinceMidnight);
  }
}

// Windows' ticks of 100 ns since 1601, as its own documentation gives them for these moments.
TEST(WindowsFileTime, CountsTicksSince1601) {
  // 1970 lies 11,644,473,600 seconds after 1601, and each second has ten million ticks.
  EXPECT_EQ(fileTimeTicksOf(0), 116'444'736'000'000'000LL);            // 1970-01-01
  EXPECT_EQ(fileTimeTicksOf(946'684'800), 125'911'584'000'000'000LL);  // 2000-01-01
  EXPECT_EQ(fileTimeTicksOf(-11'644'473'600), 0);                      // 1601-01-01
}

}  // namespace
}  // namespace talvex
