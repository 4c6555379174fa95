// A simulated day of the clock, from noon across midnight, with every command on a schedule:
// the figures at every checkpoint are the arithmetic's, and the heap in use does not grow. The
// length is one day; TALVEX_SOAK_DAYS=N (scripts/soak.sh) runs N days.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "state/data_file.h"
#include "support/clock_oracle.h"
#include "support/program_run.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;

constexpr double INCREMENT = testing::DEFAULT_INCREMENT;
constexpr int64_t NOON_US = 12LL * 3600 * 1'000'000;
constexpr int64_t CYCLE_US = seconds(20 * 60);  // the schedule repeats every 20 minutes

// A key, or 0 and a scan code, some seconds into the cycle.
struct ScheduledKey {
  double second;
  uint8_t character;
  uint8_t scanCode = 0;
};

// Every command of the main screen, with what each screen needs to be left.
std::vector<ScheduledKey> cycleKeys() {
  std::vector<ScheduledKey> keys = {
      {30, 'U'},                                                     // the dialog, answered below
      {120, 'P'}, {122, ' '},   {124, 'B'}, {126, ' '}, {128, ' '},  // the pork pager
      {180, 'S'}, {182, ' '},   {184, 'S'}, {186, 'R'},              // the other pager, mid-text S
      {240, 'T'}, {330, 'x'},                                        // the homes scene and its hold
      {420, 'B'}, {430, 'B'},   {440, 'x'},  // the background and its data page
      {500, 'H'}, {502, 'x'},                // the help menu, a key it ignores
      {560, 'M'}, {562, 'T'},   {650, 'x'},  // help again, whose key opens T
      {700, 'z'}, {701, 0, 80},              // keys the main screen drops
  };
  // The dialog: base debt, deficit and taxpayers as typed, then Y (a line of its own) saves them.
  double at = 32;
  for (const std::string answer : {"4217332692117", "483000000000", "112492216"}) {
    for (char c : answer) keys.push_back({at += 0.2, static_cast<uint8_t>(c)});
    keys.push_back({at += 0.5, 13, 28});
  }
  keys.push_back({at + 1, 'Y'});
  keys.push_back({at + 1.5, 13, 28});
  return keys;
}

// The day count of a day in March 1993: the day plus five fiscal months of 30.41666 days.
int dayCountInMarch1993(const CalendarDate& date) {
  return date.day + 152;
}

// The debt a restart computes from the time of day it read up to a second before, plus up to
// a few ticks since.
bool isARestartValue(double debt, int64_t moment, int dayCount) {
  for (int64_t back = 0; back <= 1'000'000; back += 1000) {
    const int64_t timeOfDay = (NOON_US + moment - back) % MICROSECONDS_PER_DAY;
    double value = testing::debtAt(DEFAULT_BASE_DEBT, DEFAULT_DEFICIT, dayCount,
                                   testing::steppedTimeOfDay(timeOfDay));
    for (int tick = 0; tick <= 12; ++tick, value += INCREMENT) {
      if (debt == value) return true;
    }
  }
  return false;
}

// The debt of the previous checkpoint with some more ticks added one by one.
bool isLaterTickOf(double debt, double previous) {
  for (int tick = 0; tick <= 40; ++tick, previous += INCREMENT) {
    if (debt == previous) return true;
  }
  return false;
}

int soakDays() {
  const char* days = std::getenv("TALVEX_SOAK_DAYS");
  return days ? std::max(1, std::atoi(days)) : 1;
}

TEST(SoakDay, EveryCommandOnAScheduleAcrossMidnight) {
  ProgramRun run;
  std::string lines;
  for (int k = 1; k <= 60; ++k) lines += "line " + std::to_string(k) + "\r\n";
  run.directory.writeFile("pork.txt", lines);
  run.directory.writeFile("S&L.txt", lines + lines);

  const int days = soakDays();
  const int64_t end = days * MICROSECONDS_PER_DAY;
  // Each cycle's keys are scheduled as it begins, so that every cycle starts with the same
  // amount scheduled.
  const std::vector<ScheduledKey> keys = cycleKeys();
  for (int64_t cycle = 0; cycle + CYCLE_US <= end; cycle += CYCLE_US) {
    run.platform.at(cycle, [&run, &keys, cycle] {
      for (const ScheduledKey& key : keys) {
        run.platform.queueKeyAt(cycle + seconds(key.second), {key.character, key.scanCode});
      }
    });
  }

  // Checkpoints every virtual second: the debt is a later tick of the last one, or the value a
  // restart computes. The heap in use is taken at the end of every day.
  double previous = 0;
  int checkpoints = 0, restarts = 0, wrong = 0;
  std::vector<size_t> heapInUse;
  std::function<void(int64_t)> checkpoint = [&](int64_t moment) {
    const double debt = run.program.figures.debtNow;
    const int dayCount = dayCountInMarch1993(run.platform.peekClock().date);
    if (debt != 0 && !isLaterTickOf(debt, previous)) {
      ++restarts;
      if (!isARestartValue(debt, run.platform.elapsedMicroseconds(), dayCount)) {
        if (++wrong <= 5) ADD_FAILURE() << "debt " << debt << " at " << moment << " us";
      }
    }
    previous = debt;
    ++checkpoints;
    // On the main screen, just before the cycle's first command.
    if (moment % CYCLE_US == seconds(25)) heapInUse.push_back(mallinfo2().uordblks);
    run.platform.at(moment + seconds(1),
                    [&checkpoint, moment] { checkpoint(moment + seconds(1)); });
  };
  run.platform.at(0, [&] { checkpoint(0); });
  ASSERT_EQ(run.runUntil(end), ProgramEnd::Stopped);

  EXPECT_EQ(wrong, 0);
  EXPECT_GE(checkpoints, days * 86'000);
  // Each cycle restarts after U, P, S, T, B and the T from the help menu.
  EXPECT_GE(restarts, days * 72 * 5);
  EXPECT_EQ(run.platform.peekClock().date, (CalendarDate{1993, 3, 10 + days}));
  EXPECT_EQ(run.platform.keysWaiting(), 0u);
  // The dialog's Y saved the figures it was given; the taxpayers came back with 7 digits.
  EXPECT_EQ(run.directory.readFile(DATA_FILE_NAME), "483000000000,4217332692117,1.124922E+08\r\n");
  EXPECT_EQ(run.program.figures.taxpayers, 112492200.0f);
  // The heap in use before the last cycle is what it was before the second, once everything
  // the run keeps was made (a sanitizer's allocator reports nothing here, and then there is
  // nothing to compare).
  ASSERT_EQ(heapInUse.size(), static_cast<size_t>(days * 72));
  EXPECT_LE(heapInUse.back(), heapInUse[1] + 64 * 1024);
  std::printf(
      "soak: %d day(s), %d checkpoints, %d restarts, %d figures off the arithmetic, heap "
      "in use %zu bytes in the second cycle and %zu in the last\n",
      days, checkpoints, restarts, wrong, heapInUse[1], heapInUse.back());
}

}  // namespace
}  // namespace talvex
