/*
 * Checks how a list of changed screen rectangles stays short without losing a changed pixel: they
 * are clipped to the screen, merged where they touch and held to a capacity.
 */
#include <gtest/gtest.h>

#include "platform/changed_regions.h"

namespace talvex {
namespace {

TEST(ChangedRegions, ClipsToTheScreenAndDropsEmptyRectangles) {
  ChangedRegions regions;
  // Spans -5 to 4 on both axes, so 0 to 4 is left: 5 by 5.
  regions.add({-5, -5, 10, 10});
  regions.add({700, 10, 5, 5});
  ASSERT_EQ(regions.rects().size(), 1u);
  EXPECT_EQ(regions.rects()[0], (PixelRect{0, 0, 5, 5}));
}

TEST(ChangedRegions, MergesTouchingRectanglesAndKeepsDistantOnesApart) {
  ChangedRegions regions;
  regions.add({0, 0, 8, 16});
  regions.add({8, 0, 8, 16});     // the next text cell: one rectangle
  regions.add({300, 300, 6, 3});  // far away: its own
  ASSERT_EQ(regions.rects().size(), 2u);
  EXPECT_EQ(regions.rects()[0], (PixelRect{0, 0, 16, 16}));
  EXPECT_EQ(regions.rects()[1], (PixelRect{300, 300, 6, 3}));
}

TEST(ChangedRegions, NeverHoldsMoreThanItsCapacityAndCoversEveryPixel) {
  ChangedRegions regions;
  for (int i = 0; i < 20; ++i) regions.add({i * 30, i * 20, 2, 2});
  EXPECT_LE(regions.rects().size(), static_cast<size_t>(ChangedRegions::CAPACITY));
  for (int i = 0; i < 20; ++i) {
    bool covered = false;
    for (const PixelRect& r : regions.rects()) {
      // The whole 2 by 2 square must lie within one rectangle; a merged rectangle may also cover
      // pixels that were not added.
      covered |= i * 30 >= r.x && i * 30 + 2 <= r.x + r.width && i * 20 >= r.y &&
                 i * 20 + 2 <= r.y + r.height;
    }
    EXPECT_TRUE(covered) << i;
  }
}

}  // namespace
}  // namespace talvex
