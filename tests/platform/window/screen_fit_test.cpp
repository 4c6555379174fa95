/*
 * Checks that a window is kept as it is when it lies inside the screen, shrunk to a whole multiple
 * of 640 by 480 when it is too large, and moved in when it hangs off.
 */
#include "platform/window/screen_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvex {
namespace {

struct FitCase {
  const char* what;
  PixelRect window;
  PixelRect screen;
  PixelRect expected;
};

TEST(ScreenFit, AWindowStaysInsideTheScreenAtAWholeScale) {
  // In "too large, moved in" scale 1 is what fits, then the corner moves to 800 - 640 = 160 and
  // 600 - 480 = 120. Scale 1 is the floor, even on a 320 by 240 screen.
  const std::vector<FitCase> cases = {
      {"inside: left alone", {100, 50, 700, 500}, {0, 0, 1280, 1024}, {100, 50, 700, 500}},
      {"filling it exactly", {0, 0, 1280, 960}, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
      {"too large: the scale that fits", {0, 32, 1280, 960}, {0, 0, 800, 600}, {0, 32, 640, 480}},
      {"too large, moved in", {300, 200, 1280, 960}, {0, 0, 800, 600}, {160, 120, 640, 480}},
      {"too large for scale 2 only", {0, 0, 1920, 1440}, {0, 0, 1400, 1050}, {0, 0, 1280, 960}},
      {"fits, but hangs off: moved", {500, 400, 640, 480}, {0, 0, 800, 600}, {160, 120, 640, 480}},
      {"off the top left: moved", {-50, -10, 640, 480}, {0, 0, 800, 600}, {0, 0, 640, 480}},
      {"a screen not at the origin", {0, 0, 1280, 960}, {1280, 0, 800, 600}, {1280, 0, 640, 480}},
      {"a screen smaller than the surface",
       {10, 10, 1280, 960},
       {0, 0, 320, 240},
       {0, 0, 640, 480}},
      {"a resized window, too wide", {0, 0, 1000, 500}, {0, 0, 800, 600}, {0, 0, 640, 480}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(windowInsideScreen(c.window, c.screen), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace talvex
