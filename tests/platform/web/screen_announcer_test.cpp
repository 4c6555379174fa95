#include "platform/web/screen_announcer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex {
namespace {

constexpr int64_t SETTLE = ScreenAnnouncer::SETTLE_MS;
constexpr int64_t INTERVAL = ScreenAnnouncer::COUNTING_INTERVAL_MS;

// Only the digits differ from call to call, so two of these screens have the same words.
std::string total(int cents) {
  return "TITLE\n$" + std::to_string(cents);
}

TEST(ScreenAnnouncer, AScreenIsAnnouncedOnceItsWordsHaveSettled) {
  ScreenAnnouncer announcer;
  announcer.screenShows("HELP", 0);
  announcer.screenShows("HELP MENU", 100);  // still being drawn
  // The second text restarted the wait: settling counts from 100, not from 0.
  EXPECT_EQ(announcer.due(100 + SETTLE - 1), std::nullopt);
  EXPECT_EQ(announcer.due(100 + SETTLE), "HELP MENU");
  EXPECT_EQ(announcer.due(100 + SETTLE + 5000), std::nullopt);  // said once
  EXPECT_EQ(announcer.lastAnnounced(), "HELP MENU");
}

TEST(ScreenAnnouncer, CountingFiguresAreAnnouncedAtMostOnceEveryTenSeconds) {
  ScreenAnnouncer announcer;
  std::vector<std::pair<int64_t, std::string>> said;
  // A tick every 110 ms for 35 s, polled between ticks.
  for (int tick = 0; tick * 110 <= 35'000; ++tick) {
    const int64_t now = tick * 110;
    announcer.screenShows(total(1000 + tick), now);
    if (auto text = announcer.due(now + 55)) said.emplace_back(now + 55, *text);
  }
  ASSERT_EQ(said.size(), 4u);  // once settled, then after 10, 20 and 30 s
  EXPECT_GE(said[0].first, SETTLE);
  // The first announcement must come within one tick of the settling time, although the figure
  // keeps changing underneath.
  EXPECT_LT(said[0].first, SETTLE + 110);
  for (size_t i = 1; i < said.size(); ++i) {
    EXPECT_GE(said[i].first - said[i - 1].first, INTERVAL);
    // Polls are 110 ms apart, so an announcement can overshoot the interval by less than one tick.
    EXPECT_LT(said[i].first - said[i - 1].first, INTERVAL + 110);
    EXPECT_NE(said[i].second, said[i - 1].second);  // the figure as it stands then
  }
}

TEST(ScreenAnnouncer, NewWordsAreAnnouncedAtOnceEvenWhileFiguresCount) {
  ScreenAnnouncer announcer;
  announcer.screenShows(total(1), 0);
  ASSERT_TRUE(announcer.due(SETTLE));
  announcer.screenShows(total(2), SETTLE + 100);
  announcer.screenShows("Enter the new deficit", SETTLE + 200);
  // The new words come soon after an announcement, yet wait only for their own settling and not
  // for the rest of the counting interval.
  EXPECT_EQ(announcer.due(SETTLE + 200 + SETTLE), "Enter the new deficit");
}

TEST(ScreenAnnouncer, NothingNewNothingSaid) {
  ScreenAnnouncer announcer;
  EXPECT_EQ(announcer.due(100'000), std::nullopt);  // an empty screen is the start
  announcer.screenShows("A", 0);
  ASSERT_TRUE(announcer.due(SETTLE));
  // Showing the same text again counts as no change, so it does not make the screen due a second
  // time.
  announcer.screenShows("A", 50'000);
  EXPECT_EQ(announcer.due(60'000), std::nullopt);
}

// A page that sleeps until a key wakes itself for the next announcement: due() must answer at
// that moment and not a millisecond before.
TEST(ScreenAnnouncer, TheNextAnnouncementIsDueWhenDueSaysSo) {
  ScreenAnnouncer announcer;
  EXPECT_EQ(announcer.nextDueAt(), std::nullopt);
  announcer.screenShows("HELP", 1000);
  ASSERT_EQ(announcer.nextDueAt(), 1000 + SETTLE);
  EXPECT_EQ(announcer.due(1000 + SETTLE - 1), std::nullopt);
  EXPECT_EQ(announcer.due(1000 + SETTLE), "HELP");
  EXPECT_EQ(announcer.nextDueAt(), std::nullopt);  // all said: a waiting screen needs no timer

  announcer.screenShows(total(1), 2000);
  ASSERT_EQ(announcer.nextDueAt(), 2000 + SETTLE);
  ASSERT_TRUE(announcer.due(2000 + SETTLE));
  announcer.screenShows(total(2), 2400);  // only the figure moved: the counting interval
  ASSERT_EQ(announcer.nextDueAt(), 2000 + SETTLE + INTERVAL);
  EXPECT_EQ(announcer.due(2000 + SETTLE + INTERVAL - 1), std::nullopt);
  EXPECT_EQ(announcer.due(2000 + SETTLE + INTERVAL), total(2));
}

}  // namespace
}  // namespace talvex
