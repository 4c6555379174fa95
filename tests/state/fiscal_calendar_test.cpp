/*
 * Checks the month index and day count against worked dates. Each case sets the virtual clock to
 * its date; the day count is taken from the text todayText makes of it, the month index straight
 * from the month and two-digit year.
 */
#include "state/fiscal_calendar.h"

#include <gtest/gtest.h>

#include "display/time_of_day.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

// From October 1992 to December 1994 monthIndex counts months since October 1992. May and
// September 1992 and June 1995 keep their month number instead.
struct DayCountCase {
  CalendarDate date;
  int monthIndex;
  int days;
};

class FiscalDayCount : public ::testing::TestWithParam<DayCountCase> {};

// The date as the virtual clock gives it, through todayText, as the debt figures read it.
TEST_P(FiscalDayCount, OfTodaysDate) {
  const DayCountCase& c = GetParam();
  VirtualPlatform platform({c.date, 0, 1000});
  Display display(platform);
  const std::string today = todayText(display);
  EXPECT_EQ(fiscalMonthIndex(static_cast<int16_t>(c.date.month), c.date.year % 100), c.monthIndex)
      << today;
  EXPECT_EQ(fiscalDayCount(today), c.days) << today;
}

// The figure beside a case is monthIndex * 30.41666 + day, and days is that rounded to the nearest
// whole: 1 * 30.41666 + 15 = 45.41666 gives 45. The last case lies just under a half; an exact 365
// / 12 would make it 183.5.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, FiscalDayCount,
                         ::testing::Values(DayCountCase{{1992, 10, 1}, 0, 1},      // 1.0
                                           DayCountCase{{1992, 11, 15}, 1, 45},    // 45.41666
                                           DayCountCase{{1993, 3, 10}, 5, 162},    // 162.08330
                                           DayCountCase{{1993, 12, 31}, 14, 457},  // 456.83324
                                           DayCountCase{{1994, 1, 1}, 15, 457},    // 457.24990
                                           DayCountCase{{1994, 1, 5}, 15, 461},    // 461.24990
                                           DayCountCase{{1992, 5, 20}, 5, 172},    // 172.08330
                                           DayCountCase{{1995, 6, 1}, 6, 183}));   // 183.49996

INSTANTIATE_TEST_SUITE_P(
    MoreDates, FiscalDayCount,
    ::testing::Values(DayCountCase{{1993, 3, 20}, 5, 172},    // the same as 20 May 1992
                      DayCountCase{{1992, 12, 31}, 2, 92},    // 91.83332
                      DayCountCase{{1992, 9, 30}, 9, 304},    // 303.74994: no adjustment
                      DayCountCase{{1994, 12, 31}, 26, 822},  // 821.83316, the largest
                      // only the last two digits of the year count
                      DayCountCase{{2093, 1, 1}, 3, 92}));  // 92.24998

}  // namespace
}  // namespace talvex
