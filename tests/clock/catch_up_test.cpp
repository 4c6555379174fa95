// Catching up after a stall: when the clock jumps between two ticks (a hidden page, a sleeping
// machine), the figures are worked out for the new moment instead of adding one increment.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "clock/driver.h"
#include "numbers/number_text.h"
#include "pictures/screen_parts.h"
#include "platform/virtual/virtual_platform.h"
#include "state/program.h"
#include "support/clock_oracle.h"
#include "support/program_run.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using testing::debtAt;
using testing::ScratchDirectory;
using testing::seconds;
using testing::steppedTimeOfDay;

using testing::DEFAULT_INCREMENT;
constexpr int64_t MINUTE = 60 * MICROSECONDS_PER_SECOND;
constexpr int64_t HOUR = 60 * MINUTE;

// The virtual clock, moved on (or back) by a given amount from a given moment: what a program sees
// when it does not run for a while, or when the clock is set. Everything else passes straight
// through.
class StallingPlatform : public Platform {
 public:
  explicit StallingPlatform(VirtualPlatform::Start start) : inner_(start) {}

  VirtualPlatform& inner() { return inner_; }
  void stallAt(int64_t moment, int64_t microseconds) {
    inner_.at(moment, [this, microseconds] { offset_ += microseconds; });
  }
  ClockReading peekClock() const { return shifted(inner_.peekClock()); }

  ClockReading readClock() override { return shifted(inner_.readClock()); }
  std::optional<KeyStroke> nextKey() override { return inner_.nextKey(); }
  void present(const FrameView& frame) override { inner_.present(frame); }
  void beep() override { inner_.beep(); }
  void restoreDisplay() override { inner_.restoreDisplay(); }

 private:
  ClockReading shifted(ClockReading reading) const {
    namespace chrono = std::chrono;
    const int64_t moment = reading.microsecondsSinceMidnight + offset_;
    // Whole days moved, rounded toward minus infinity so that the time of day stays in the day.
    const int64_t dayShift = moment >= 0
                                 ? moment / MICROSECONDS_PER_DAY
                                 : -((MICROSECONDS_PER_DAY - 1 - moment) / MICROSECONDS_PER_DAY);
    reading.microsecondsSinceMidnight = moment - dayShift * MICROSECONDS_PER_DAY;
    const chrono::year_month_day date{
        chrono::sys_days{chrono::year{reading.date.year} / reading.date.month / reading.date.day} +
        chrono::days{dayShift}};
    reading.date = {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
    return reading;
  }

  VirtualPlatform inner_;
  int64_t offset_ = 0;
};

// What the program holds right after the total changed, with the clock the program saw then.
struct Observation {
  int64_t moment;  // virtual microseconds since the start, stalls not counted
  ClockReading clock;
  double debtNow;
  double carThreshold;
  float perTaxpayer;
};

class StalledRun {
 public:
  explicit StalledRun(VirtualPlatform::Start start) : platform(start) {}

  ScratchDirectory directory;
  StallingPlatform platform;
  Program program{platform};

  void keyAt(int64_t moment, char character) {
    platform.inner().queueKeyAt(moment, {uint8_t(character), 0});
  }
  // Every change of the total, observed each virtual millisecond.
  const std::vector<Observation>& run(int64_t until) {
    observeFrom(0);
    platform.inner().stopAt(until);
    runProgram(program);
    return observations_;
  }

 private:
  void observeFrom(int64_t moment) {
    platform.inner().at(moment, [this, moment] {
      const DebtFigures& figures = program.figures;
      if (figures.debtNow != 0 &&
          (observations_.empty() || observations_.back().debtNow != figures.debtNow)) {
        observations_.push_back({moment, platform.peekClock(), figures.debtNow,
                                 figures.carThreshold, figures.perTaxpayer});
      }
      observeFrom(moment + 1000);
    });
  }
  std::vector<Observation> observations_;
};

// The first observation at or after a moment.
const Observation* firstFrom(const std::vector<Observation>& seen, int64_t moment) {
  for (const Observation& o : seen) {
    if (o.moment >= moment) return &o;
  }
  return nullptr;
}

// Whether the total is the one a fresh main screen works out at one of the clock readings of the
// last few milliseconds before the observation (the figures read the clock a little earlier).
bool isFreshTotalAt(const Observation& o, int dayCount) {
  for (int64_t back = 0; back <= 5000; back += 1000) {
    const int64_t reading = o.clock.microsecondsSinceMidnight - back;
    const double fresh =
        debtAt(DEFAULT_BASE_DEBT, DEFAULT_DEFICIT, dayCount, steppedTimeOfDay(reading));
    if (o.debtNow == fresh) return true;
  }
  return false;
}

struct StallCase {
  const char* name;
  CalendarDate date;
  int64_t timeOfDay;  // at the start of the run
  int64_t stall;
  CalendarDate dateAfter;
  int dayCountAfter;  // days since October 1992 of dateAfter, as the fiscal calendar counts them
};

void PrintTo(const StallCase& c, std::ostream* out) {
  *out << c.name;
}

class CatchUp : public ::testing::TestWithParam<StallCase> {};

TEST_P(CatchUp, TheFirstTickAfterAStallShowsTheFiguresOfThatMoment) {
  const StallCase& c = GetParam();
  StalledRun run({c.date, c.timeOfDay, 1000});
  const int64_t stallMoment = seconds(5);
  run.platform.stallAt(stallMoment, c.stall);
  const std::vector<Observation>& seen = run.run(seconds(9));

  const Observation* after = firstFrom(seen, stallMoment);
  ASSERT_NE(after, nullptr) << "no tick after the stall";
  // The loop goes on ticking at once, across midnight too.
  EXPECT_LT(after->moment - stallMoment, seconds(0.2));
  EXPECT_EQ(after->clock.date, c.dateAfter);
  EXPECT_TRUE(isFreshTotalAt(*after, c.dayCountAfter)) << std::to_string(after->debtNow);
  EXPECT_EQ(after->carThreshold, after->debtNow + 15000);
  EXPECT_EQ(after->perTaxpayer, static_cast<float>(after->debtNow / DEFAULT_TAXPAYERS));

  // From there the count goes on one increment a tick, and the screen shows it.
  const size_t first = static_cast<size_t>(after - seen.data());
  ASSERT_GT(seen.size() - first, 20u);
  for (size_t i = first + 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].debtNow, seen[i - 1].debtNow + DEFAULT_INCREMENT) << i;
  }
  const Observation* last = &seen.back();
  const Display& display = run.program.display;
  EXPECT_EQ(rowText(display, 6).substr(6, 21), formatPicture(TOTAL_PICTURE, last->debtNow));
  EXPECT_EQ(rowText(display, 12).substr(11, 10),
            formatPicture(BURDEN_PICTURE, last->debtNow / DEFAULT_TAXPAYERS));
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, CatchUp,
    ::testing::Values(
        StallCase{"FiveMinutes", {1993, 3, 10}, 12 * HOUR, 5 * MINUTE, {1993, 3, 10}, 162},
        StallCase{"ThreeHours", {1993, 3, 10}, 12 * HOUR, 3 * HOUR, {1993, 3, 10}, 162},
        StallCase{"TwoSeconds",
                  {1993, 3, 10},
                  12 * HOUR,
                  2 * MICROSECONDS_PER_SECOND,
                  {1993, 3, 10},
                  162},
        // Past midnight the date moves on, and a time of day far below the due tick is no wait.
        StallCase{
            "AcrossMidnight", {1993, 3, 10}, 23 * HOUR + 59 * MINUTE, 2 * HOUR, {1993, 3, 11}, 163},
        StallCase{"OntoALeapDay",
                  {1996, 2, 28},
                  23 * HOUR + 59 * MINUTE + 50'000'000,
                  HOUR,
                  {1996, 2, 29},
                  90},
        StallCase{"AlmostADay", {1993, 3, 10}, 20 * HOUR, 23 * HOUR, {1993, 3, 11}, 163},
        // A whole number of days leaves the time of day as it was: only the date tells.
        StallCase{"AWholeDay", {1993, 3, 10}, 12 * HOUR, 24 * HOUR, {1993, 3, 11}, 163},
        StallCase{"ThreeWholeDays", {1993, 3, 10}, 12 * HOUR, 72 * HOUR, {1993, 3, 13}, 165},
        StallCase{"AWholeDayBack", {1993, 3, 10}, 12 * HOUR, -24 * HOUR, {1993, 3, 9}, 161},
        StallCase{"AnHourBack", {1993, 3, 10}, 12 * HOUR, -HOUR, {1993, 3, 10}, 162},
        StallCase{"BackAcrossMidnight", {1993, 3, 11}, 10 * MINUTE, -HOUR, {1993, 3, 10}, 162},
        // A day and a few tenths: the time of day alone would see the ordinary rhythm.
        StallCase{
            "ADayAndATick", {1993, 3, 10}, 12 * HOUR, 24 * HOUR + 110'000, {1993, 3, 11}, 163}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CatchUp, AShortHitchKeepsTheCountOneIncrementATick) {
  StalledRun run({{1993, 3, 10}, 12 * HOUR, 1000});
  run.platform.stallAt(seconds(5), 600'000);
  const std::vector<Observation>& seen = run.run(seconds(8));
  ASSERT_GT(seen.size(), 50u);
  for (size_t i = 2; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].debtNow, seen[i - 1].debtNow + DEFAULT_INCREMENT) << i;
  }
}

// The help menu is a command screen: time spent in it does not count as a stall, and the total
// goes on from where it was when the menu closes.
TEST(CatchUp, TimeInTheHelpMenuIsNoStall) {
  StalledRun run({{1993, 3, 10}, 12 * HOUR, 1000});
  run.keyAt(seconds(3), 'H');  // taken by the tick that follows
  run.platform.stallAt(seconds(5), HOUR);
  run.keyAt(seconds(7), 'x');  // closes the menu; no command
  const std::vector<Observation>& seen = run.run(seconds(10));
  const Observation* before = firstFrom(seen, seconds(3.5));
  ASSERT_NE(before, nullptr);
  ASSERT_NE(before, &seen.back());
  EXPECT_GT(before->moment, seconds(7));  // nothing ticked while the menu was shown
  const Observation& lastBefore = *(before - 1);
  EXPECT_EQ(before->debtNow, lastBefore.debtNow + DEFAULT_INCREMENT);
  for (const Observation* o = before; o != &seen.back(); ++o) {
    EXPECT_EQ((o + 1)->debtNow, o->debtNow + DEFAULT_INCREMENT);
  }
}

}  // namespace
}  // namespace talvex
