/*
 * Checks that a key poll hands back queued keys one at a time as short texts, and that clock reads
 * and key polls also pass changed pixels on to the platform. Each test queues keys or changes
 * pixels, makes the call, then looks at the returned text or the last frame presented.
 */
#include "display/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "display/time_of_day.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

struct KeyboardTest : ::testing::Test {
  VirtualPlatform platform;
  // Must stay below platform: members are built in declaration order, and this one is constructed
  // from it.
  Display display{platform};
};

TEST_F(KeyboardTest, PollingAnEmptyKeyboardGivesTheEmptyText) {
  EXPECT_EQ(pollKey(display), "");
  EXPECT_EQ(pollKey(display), "");
}

TEST_F(KeyboardTest, AKeyIsReturnedOnce) {
  platform.queueKey({'q', 0x10});
  EXPECT_EQ(pollKey(display), "q");
  EXPECT_EQ(pollKey(display), "");
}

TEST_F(KeyboardTest, KeysComeInTheOrderTyped) {
  platform.queueKey({13, 0x1C});
  platform.queueKey({0, 72});
  platform.queueKey({'Q', 0x10});
  EXPECT_EQ(pollKey(display), "\r");
  EXPECT_EQ(pollKey(display), std::string({'\0', 72}));  // cursor up: zero and its scan code
  EXPECT_EQ(pollKey(display), "Q");
  EXPECT_EQ(platform.keysWaiting(), 0u);
}

TEST_F(KeyboardTest, ClockReadsAndKeyPollsHandTheChangedSurfaceOver) {
  auto changePixel = [&](int x, int y, uint8_t colour) {
    putPixelUnchecked(display.surface, x, y, colour);
    markChanged(display.surface, {x, y, 1, 1});
  };
  changePixel(10, 20, 14);
  secondsSinceMidnight(display);
  EXPECT_EQ(platform.presentCount(), 1);
  EXPECT_EQ(platform.lastFrame()[20 * SCREEN_WIDTH + 10], 14);

  changePixel(11, 20, 3);
  pollKey(display);
  EXPECT_EQ(platform.lastFrame()[20 * SCREEN_WIDTH + 11], 3);

  changePixel(12, 20, 5);
  todayText(display);
  EXPECT_EQ(platform.lastFrame()[20 * SCREEN_WIDTH + 12], 5);

  secondsSinceMidnight(display);  // nothing changed: nothing to hand over
  // One hand-over for each of the three changed pixels; the last clock read adds none.
  EXPECT_EQ(platform.presentCount(), 3);
}

}  // namespace
}  // namespace talvex
