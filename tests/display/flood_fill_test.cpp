// Flood fill: where it spreads, where it stops, its colours and lastPoint.
#include <gtest/gtest.h>

#include <memory>

#include "display/drawing.h"
#include "support/display_fixture.h"
#include "support/pixel_grid.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

class FloodFillTest : public DisplayFixture {};

TEST_F(FloodFillTest, StartedOnTheBorderColourChangesNothing) {
  drawEllipse(display, 12, 19, 5.0f, 4);
  const auto before = std::make_unique<DisplaySurface>(surface);
  floodFill(display, 7, 19, 2, 4);  // the circle's left-hand point
  EXPECT_TRUE(surfacesMatch(surface, *before));
  EXPECT_EQ(surface.lastPoint, (Point{7, 19}));
}

TEST_F(FloodFillTest, FillsExactlyTheInsideOfAClosedOutline) {
  drawEllipse(display, 12, 19, 5.0f, 4);
  surface.changed.clear();
  floodFill(display, 12, 19, 2, 4);
  EXPECT_TRUE(surfaceShows(
      surface, 7, 14,
      {
          // clang-format off
          "...44444...",
          "..4222224..",
          ".422222224.",
          "42222222224",
          "42222222224",
          "42222222224",
          "42222222224",
          "42222222224",
          ".422222224.",
          "..4222224..",
          "...44444...",
          // clang-format on
      }));
  EXPECT_TRUE(surfaceUniformOutside(surface, {7, 14, 11, 11}));
  ASSERT_EQ(surface.changed.rects().size(), 1u);
  EXPECT_EQ(surface.changed.rects()[0], (PixelRect{8, 15, 9, 9}));
  EXPECT_EQ(surface.lastPoint, (Point{12, 19}));
}

// The region winds up, down and around; the pocket at (1, 7) touches it only diagonally.
TEST_F(FloodFillTest, SpreadsThroughEveryBendButNotAcrossCorners) {
  paintGrid(surface, 0, 0,
            {
                // clang-format off
                "1111111111",
                "1....1...1",
                "1.11.1.1.1",
                "1.1..1.1.1",
                "1.1111.1.1",
                "1......1.1",
                "11111111.1",
                "1.1......1",
                "1111111111",
                // clang-format on
            });
  floodFill(display, 1, 1, 6, 1);
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               "1111111111",
                               "1666616661",
                               "1611616161",
                               "1616616161",
                               "1611116161",
                               "1666666161",
                               "1111111161",
                               "1.16666661",
                               "1111111111",
                               // clang-format on
                           }));
  EXPECT_TRUE(surfaceUniformOutside(surface, {0, 0, 10, 9}));
}

TEST_F(FloodFillTest, OnlyTheBorderColourBounds) {
  paintGrid(surface, 0, 0,
            {
                // clang-format off
                "33333",
                "3.5.3",
                "37.c3",
                "33333",
                // clang-format on
            });
  floodFill(display, 1, 1, 9, 3);
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 0, 0, {
      "33333",
      "39993",
      "39993",
      "33333",
  }));
  // clang-format on
}

TEST_F(FloodFillTest, TheSurfaceEdgeBoundsTheRegion) {
  // clang-format off
  paintGrid(surface, 0, 0, {
      ".1.",
      "1..",
      "...",
  });
  // clang-format on
  floodFill(display, 0, 0, 6, 1);
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 0, 0, {
      "61.",
      "1..",
      "...",
  }));
  // clang-format on
  floodFill(display, 320, 240, 5, 1);  // everything else
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 0, 0, {
      "615",
      "155",
      "555",
  }));
  // clang-format on
  EXPECT_TRUE(surfaceUniformOutside(surface, {0, 0, 2, 2}, 5));
}

TEST_F(FloodFillTest, BorderMinusOneMeansThePaintColour) {
  surface.foreground = 8;
  drawEllipse(display, 12, 19, 5.0f, 3);
  floodFill(display, 12, 19, 3, -1);
  EXPECT_EQ(surface.pixel(12, 19), 3);
  EXPECT_EQ(surface.pixel(8, 19), 3);
  EXPECT_EQ(surface.pixel(6, 19), 0);  // outside the circle
  drawEllipse(display, 40, 19, 5.0f, 8);
  floodFill(display, 40, 19, FOREGROUND, -1);
  EXPECT_EQ(surface.pixel(40, 19), 8);
  EXPECT_EQ(surface.pixel(34, 19), 0);
}

TEST_F(FloodFillTest, ColoursOutsideTheRangeAreReduced) {
  drawBox(display, 0, 0, 4, 4, 15, false);
  floodFill(display, 2, 2, 266, 255);  // paint 10, border 15
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 0, 0, {
      "fffff",
      "faaaf",
      "faaaf",
      "faaaf",
      "fffff",
  }));
  // clang-format on
}

// A run that already has the paint colour everywhere neither changes nor passes the fill on.
TEST_F(FloodFillTest, ARunAlreadyInThePaintColourStopsTheFill) {
  const PixelGrid scene = {
      // clang-format off
      "1111111",
      "1.....1",
      "1.....1",
      "1222221",
      "1.....1",
      "1.....1",
      "1111111",
      // clang-format on
  };
  paintGrid(surface, 0, 0, scene);
  floodFill(display, 3, 1, 2, 1);
  EXPECT_TRUE(
      surfaceShows(surface, 0, 0,
                   {
                       // clang-format off
                       "1111111",
                       "1222221",
                       "1222221",
                       "1222221",
                       "1.....1",
                       "1.....1",
                       "1111111",
                       // clang-format on
                   }));

  paintGrid(surface, 0, 0, scene);
  floodFill(display, 3, 3, 2, 1);  // starting on that run
  EXPECT_TRUE(surfaceShows(surface, 0, 0, scene));

  paintGrid(surface, 0, 0, scene);
  paintGrid(surface, 4, 3, {"."});  // one pixel of the run still to paint: the fill goes on
  floodFill(display, 3, 1, 2, 1);
  EXPECT_TRUE(
      surfaceShows(surface, 0, 0,
                   {
                       // clang-format off
                       "1111111",
                       "1222221",
                       "1222221",
                       "1222221",
                       "1222221",
                       "1222221",
                       "1111111",
                       // clang-format on
                   }));
}

TEST_F(FloodFillTest, StartedOffTheSurfaceDrawsNothingButMovesLastPoint) {
  floodFill(display, -1, 10, 2, 4);
  floodFill(display, 10, 480, 2, 4);
  EXPECT_TRUE(surfaceUniformOutside(surface, {}));
  EXPECT_EQ(surface.lastPoint, (Point{10, 480}));
}

}  // namespace
}  // namespace talvex
