/*
 * Pins the behaviour of a simulated machine whose time moves as the program uses it. Each
 * readClock or nextKey call adds one quantum to the clock, and timed keys, actions and the stop
 * come due against that time. The constructor takes the start date, the microseconds since
 * midnight and the quantum, so each test can work out the moment of every call in advance.
 */
#include "platform/virtual/virtual_platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvex {
namespace {

TEST(VirtualClock, AdvancesOneQuantumPerReadAndPoll) {
  VirtualPlatform platform({{1993, 3, 10}, 1000, 250});
  // The quantum is added before the time is returned, so the first read gives 1000 + 250. The poll
  // moves the clock to 1500 unseen, the next read gives 1750, and 750 have elapsed since the
  // start.
  EXPECT_EQ(platform.readClock().microsecondsSinceMidnight, 1250);
  EXPECT_FALSE(platform.nextKey().has_value());
  EXPECT_EQ(platform.readClock().microsecondsSinceMidnight, 1750);
  EXPECT_EQ(platform.elapsedMicroseconds(), 750);
}

TEST(VirtualClock, RollsOverAtMidnightIntoTheNextDate) {
  struct Case {
    CalendarDate before, after;
  };
  // The February rows cover the leap-year rule: 1992 and 2000 have a 29th, but 1900 does not, as a
  // century year not divisible by 400.
  const std::vector<Case> cases = {
      {{1993, 3, 10}, {1993, 3, 11}}, {{1993, 2, 28}, {1993, 3, 1}},
      {{1992, 2, 28}, {1992, 2, 29}}, {{1900, 2, 28}, {1900, 3, 1}},
      {{2000, 2, 28}, {2000, 2, 29}}, {{1993, 12, 31}, {1994, 1, 1}},
      {{1993, 4, 30}, {1993, 5, 1}},
  };
  for (const Case& c : cases) {
    // The first read lands 500 microseconds before midnight and the second 500 after it, so the
    // remainder must carry into the new day.
    VirtualPlatform platform({c.before, MICROSECONDS_PER_DAY - 1500, 1000});
    ClockReading reading = platform.readClock();
    EXPECT_EQ(reading.date, c.before);
    reading = platform.readClock();
    EXPECT_EQ(reading.date, c.after) << c.before.year << "-" << c.before.month;
    EXPECT_EQ(reading.microsecondsSinceMidnight, 500);
  }
}

TEST(VirtualKeys, ArriveAtTheirMomentInOrder) {
  VirtualPlatform platform({{1993, 3, 10}, 0, 1000});
  // The later key is queued first, to show that the moment decides the order. The polls fall at
  // 1000, 2000, 3000 and 4000, and a key is delivered when its moment equals the poll's.
  platform.queueKeyAt(3000, {'b', 0});
  platform.queueKeyAt(2000, {'a', 0});
  EXPECT_FALSE(platform.nextKey().has_value());  // 1 ms
  EXPECT_EQ(platform.nextKey(), (KeyStroke{'a', 0}));
  EXPECT_EQ(platform.nextKey(), (KeyStroke{'b', 0}));
  EXPECT_FALSE(platform.nextKey().has_value());
}

TEST(VirtualKeys, QueuedKeysWaitUntilPolled) {
  VirtualPlatform platform;
  platform.queueKey({0, 72});
  platform.queueKey({'q', 0});
  EXPECT_EQ(platform.nextKey(), (KeyStroke{0, 72}));
  EXPECT_EQ(platform.nextKey(), (KeyStroke{'q', 0}));
  EXPECT_FALSE(platform.nextKey().has_value());
}

// Typed keys go through the PC's buffer: the 15th still waits, the 16th is lost with a beep, and
// a key read makes room for one more.
TEST(VirtualKeys, TypedKeysKeepFifteenWaitingAndTheSixteenthBeeps) {
  VirtualPlatform platform;
  // These are the letters b to p, so the first key read below is b.
  for (uint8_t i = 1; i <= 15; ++i) {
    EXPECT_TRUE(platform.typeKey({static_cast<uint8_t>('a' + i), 0})) << int(i);
  }
  EXPECT_EQ(platform.beepCount(), 0);
  EXPECT_FALSE(platform.typeKey({'z', 0}));
  EXPECT_EQ(platform.beepCount(), 1);
  EXPECT_EQ(platform.keysWaiting(), 15u);
  EXPECT_EQ(platform.nextKey(), (KeyStroke{'b', 0}));
  EXPECT_TRUE(platform.typeKey({'y', 0}));
  // Draining the queue leaves its last stroke here: y, which took the place freed by reading b.
  std::optional<KeyStroke> last;
  while (const std::optional<KeyStroke> key = platform.nextKey()) last = key;
  EXPECT_EQ(last, (KeyStroke{'y', 0})) << "the lost key never arrives";
  EXPECT_EQ(platform.beepCount(), 1);
}

TEST(VirtualKeys, QueuedKeysAreNotBoundByTheBuffer) {
  VirtualPlatform platform;
  // queueKey neither stops at fifteen nor beeps, but its keys count against the room that typeKey
  // finds.
  for (int i = 0; i < 40; ++i) platform.queueKey({'x', 0});
  EXPECT_EQ(platform.keysWaiting(), 40u);
  EXPECT_FALSE(platform.typeKey({'y', 0})) << "a full queue leaves a typed key no room";
  EXPECT_EQ(platform.beepCount(), 1);
}

TEST(VirtualActions, RunOnceAtTheFirstReadAtOrAfterTheirMoment) {
  VirtualPlatform platform({{1993, 3, 10}, 0, 1000});
  std::vector<int64_t> seen;
  // The reads fall at 1000, 2000, 3000 and 4000, so the action runs within the third and already
  // sees 3000. The fourth would add a second entry if the action ran again.
  platform.at(2500, [&] { seen.push_back(platform.elapsedMicroseconds()); });
  platform.readClock();
  platform.readClock();
  EXPECT_TRUE(seen.empty());
  platform.readClock();
  platform.readClock();
  EXPECT_EQ(seen, std::vector<int64_t>{3000});
}

TEST(VirtualActions, StopThrowsFromTheFirstReadAtTheMoment) {
  VirtualPlatform platform({{1993, 3, 10}, 0, 1000});
  platform.stopAt(2000);
  platform.readClock();
  // This poll reaches exactly 2000, which is enough to throw, and later calls keep throwing.
  EXPECT_THROW(platform.nextKey(), ProgramStopped);
  EXPECT_THROW(platform.readClock(), ProgramStopped);
}

TEST(VirtualFrame, KeepsOnlyTheChangedRectangles) {
  VirtualPlatform platform;
  std::vector<uint8_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT, 7);
  // Covers columns 10 to 12 of rows 20 and 21. Column 13 and row 22 must stay 0 although the
  // source holds 7 there too.
  const PixelRect rect{10, 20, 3, 2};
  platform.present({pixels.data(), {&rect, 1}});
  EXPECT_EQ(platform.lastFrame()[20 * SCREEN_WIDTH + 10], 7);
  EXPECT_EQ(platform.lastFrame()[21 * SCREEN_WIDTH + 12], 7);
  EXPECT_EQ(platform.lastFrame()[21 * SCREEN_WIDTH + 13], 0);
  EXPECT_EQ(platform.lastFrame()[22 * SCREEN_WIDTH + 10], 0);
  EXPECT_EQ(platform.presentCount(), 1);
}

}  // namespace
}  // namespace talvex
