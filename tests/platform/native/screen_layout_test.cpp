#include "platform/native/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex {
namespace {

struct LayoutCase {
  int windowWidth, windowHeight;
  ScreenLayout expected;
};

TEST(ScreenLayout, LargestWholeScaleCentred) {
  const std::vector<LayoutCase> cases = {
      {640, 480, {1, 0, 0}},
      {1279, 959, {1, 319, 239}},  // one pixel short of double in both directions
      {1280, 960, {2, 0, 0}},
      {1920, 1080, {2, 320, 60}},  // height decides
      {1300, 2000, {2, 10, 520}},  // width decides
      {1920, 1440, {3, 0, 0}},
      {3840, 2160, {4, 640, 120}},
      {641, 481, {1, 0, 0}},      // the odd pixel goes right and below
      {600, 400, {1, -20, -40}},  // smaller than the surface: centred, cut on all sides
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(layoutFor(c.windowWidth, c.windowHeight), c.expected)
        << c.windowWidth << " x " << c.windowHeight;
  }
}

TEST(ScreenLayout, SurfaceRectanglesScaleIntoWindowPixels) {
  const ScreenLayout doubled = layoutFor(1920, 1080);  // scale 2 at (320, 60)
  EXPECT_EQ(windowRectOf(doubled, {0, 0, 640, 480}, 1920, 1080), (PixelRect{320, 60, 1280, 960}));
  EXPECT_EQ(windowRectOf(doubled, {10, 5, 3, 2}, 1920, 1080), (PixelRect{340, 70, 6, 4}));
  EXPECT_EQ(windowRectOf(doubled, {639, 479, 1, 1}, 1920, 1080), (PixelRect{1598, 1018, 2, 2}));

  const ScreenLayout cut = layoutFor(600, 400);  // scale 1 at (-20, -40)
  EXPECT_EQ(windowRectOf(cut, {0, 0, 30, 50}, 600, 400), (PixelRect{0, 0, 10, 10}));
  EXPECT_EQ(windowRectOf(cut, {610, 430, 30, 50}, 600, 400), (PixelRect{590, 390, 10, 10}));
  EXPECT_EQ(windowRectOf(cut, {0, 0, 20, 480}, 600, 400), (PixelRect{}));  // wholly outside
}

TEST(ScreenLayout, WindowOpensAtTheLargestScaleThatFits) {
  EXPECT_EQ(largestScaleWithin(1920, 1016), 2);
  EXPECT_EQ(largestScaleWithin(2560, 1376), 2);
  EXPECT_EQ(largestScaleWithin(2560, 1440), 3);
  EXPECT_EQ(largestScaleWithin(800, 400), 1);  // never below 1
}

}  // namespace
}  // namespace talvex
