/*
 * Checks when the mouse pointer is hidden and shown: after three seconds at rest in a window, and
 * at once for as long as full screen lasts. Every call is given its time, so the tests step
 * through seconds without waiting, and RecordedHider writes down each show and hide in order.
 */
#include "platform/window/pointer_hider.h"

#include <gtest/gtest.h>

#include <string>

namespace talvex {
namespace {

using std::chrono::milliseconds;

// A hider whose every show and hide is written down: "+" shown, "-" hidden.
struct RecordedHider {
  std::string calls;
  // The callback keeps the address of this struct, so a RecordedHider must stay where it was made.
  // It stands after calls because members are built in order and it writes there.
  PointerHider hider{[this](bool shown) { calls += shown ? '+' : '-'; }};
};

TEST(PointerHider, InAWindowTheRestingPointerHidesAndMovingBringsItBack) {
  RecordedHider recorded;
  const auto start = PointerHider::Clock::now();
  recorded.hider.moved(start);
  recorded.hider.check(start + milliseconds(2999));
  EXPECT_EQ(recorded.calls, "") << "still shown just before three seconds";
  recorded.hider.check(start + milliseconds(3000));
  // A second check after hiding must not call the callback again.
  recorded.hider.check(start + milliseconds(4000));
  EXPECT_EQ(recorded.calls, "-") << "hidden once";
  recorded.hider.moved(start + milliseconds(5000));
  // 5000 + 2999: the rest is counted from the move, not from the start.
  recorded.hider.check(start + milliseconds(7999));
  EXPECT_EQ(recorded.calls, "-+") << "back at the move, the three seconds counted from it";
  recorded.hider.check(start + milliseconds(8000));
  EXPECT_EQ(recorded.calls, "-+-");
}

TEST(PointerHider, InFullScreenThePointerStaysHiddenWhateverMoves) {
  RecordedHider recorded;
  const auto start = PointerHider::Clock::now();
  recorded.hider.fullScreenChanged(true, start);
  EXPECT_EQ(recorded.calls, "-") << "hidden at once";
  // A move in full screen neither shows the pointer nor causes a second hide.
  recorded.hider.moved(start + milliseconds(100));
  recorded.hider.check(start + milliseconds(5000));
  EXPECT_EQ(recorded.calls, "-");
  // Back in a window the pointer shows and rests afresh.
  recorded.hider.fullScreenChanged(false, start + milliseconds(6000));
  // 6000 + 2999: the three seconds start at the return to the window.
  recorded.hider.check(start + milliseconds(8999));
  EXPECT_EQ(recorded.calls, "-+");
  recorded.hider.check(start + milliseconds(9000));
  EXPECT_EQ(recorded.calls, "-+-");
}

}  // namespace
}  // namespace talvex
