// Circles, ellipses and arcs: the octant walk, the aspect squeeze, arc positions, radius lines,
// errors and lastPoint. Every grid below was worked out from the walk's rules by hand.
#include <gtest/gtest.h>

#include <limits>

#include "display/drawing.h"
#include "support/display_fixture.h"
#include "support/pixel_grid.h"

namespace talvex {
namespace {

// The subclass is empty: it gives these tests a suite name of their own, while display and surface
// come from DisplayFixture. Googletest builds a new fixture object for each test, so no test sees
// another's drawing. In the grids a character is the colour in hexadecimal, b for 11 and d for 13,
// and a dot is a pixel left at 0.
class EllipseTest : public DisplayFixture {};

// Radius 5: the walk visits (a, b) = (0, 5), (1, 5), (2, 5), (3, 4), (4, 3), so the octant right
// of the top point holds the offsets (0, -5), (1, -5), (2, -5), (3, -4) and (4, -3).
const PixelGrid CIRCLE_OF_RADIUS_5 = {
    // clang-format off
    "...bbbbb...",
    "..b.....b..",
    ".b.......b.",
    "b.........b",
    "b.........b",
    "b.........b",
    "b.........b",
    "b.........b",
    ".b.......b.",
    "..b.....b..",
    "...bbbbb...",
    // clang-format on
};

TEST_F(EllipseTest, CircleOfRadius5) {
  drawEllipse(display, 12, 19, 5.0f, 11);
  // The grid's corner is the centre less the radius, (12 - 5, 19 - 5) = (7, 14), and its side is 2
  // * 5 + 1 = 11 pixels, since the centre row and column count too.
  EXPECT_TRUE(surfaceShows(surface, 7, 14, CIRCLE_OF_RADIUS_5));
  EXPECT_TRUE(surfaceUniformOutside(surface, {7, 14, 11, 11}));
  // The centre becomes the last point, not the pixel drawn last.
  EXPECT_EQ(surface.lastPoint, (Point{12, 19}));
}

TEST_F(EllipseTest, RadiusIsRoundedHalvesToEven) {
  drawEllipse(display, 12, 19, 4.5f, 11);  // rounds to 4
  drawEllipse(display, 12, 19, 5.5f, 11);  // rounds to 6
  // On the centre row the right-hand end stands at 12 plus the rounded radius: 16 for 4 and 18 for
  // 6. Pixel 17 would be lit by a radius of 5, which is what 4.5 gives when halves go up and 5.5
  // when they go down, so it has to stay 0.
  EXPECT_EQ(surface.pixel(16, 19), 11);
  EXPECT_EQ(surface.pixel(18, 19), 11);
  EXPECT_EQ(surface.pixel(17, 19), 0);
  // The two circles above would otherwise show through the dots of the grid compared next.
  surface.pixels.fill(0);
  drawEllipse(display, 12, 19, 5.4f, 11);
  EXPECT_TRUE(surfaceShows(surface, 7, 14, CIRCLE_OF_RADIUS_5));
}

// Aspect 0.18: F = round(0.18 * 256) = 46, so the vertical extent is sc(34) = 6.
TEST_F(EllipseTest, AspectBelowOneSqueezesTheVerticalExtent) {
  // Only y is squeezed: 34 * 46 / 256 = 6.1 gives 6 rows above and below the centre, while x keeps
  // the full 34. The box is therefore 2 * 34 + 1 = 69 wide and 2 * 6 + 1 = 13 high, from (66, 44).
  drawEllipse(display, 100, 50, 34.0f, 9, {.aspect = 0.18f});
  const PixelGrid expected = {
      // clang-format off
      "...................9999999999999999999999999999999...................",
      "............9999999...............................9999999............",
      ".......99999.............................................99999.......",
      "...9999.......................................................9999...",
      ".999.............................................................999.",
      "99.................................................................99",
      "9...................................................................9",
      "99.................................................................99",
      ".999.............................................................999.",
      "...9999.......................................................9999...",
      ".......99999.............................................99999.......",
      "............9999999...............................9999999............",
      "...................9999999999999999999999999999999...................",
      // clang-format on
  };
  EXPECT_TRUE(surfaceShows(surface, 66, 44, expected));
  EXPECT_TRUE(surfaceUniformOutside(surface, {66, 44, 69, 13}));
}

// Aspect 2 and aspect 0.5 share F = 128; the one squeezes x where the other squeezes y, so each
// is the other mirrored in the diagonal.
TEST_F(EllipseTest, AspectAboveOneSqueezesTheHorizontalExtentInstead) {
  // With F = 128 the horizontal extent is 5 * 128 / 256 = 2.5, which the grid shows as 3: columns
  // 2 and 8 around the centre column 5. The vertical extent stays 5.
  drawEllipse(display, 5, 5, 5.0f, 6, {.aspect = 2.0f});
  EXPECT_TRUE(surfaceShows(
      surface, 0, 0,
      {
          // clang-format off
          "....666....",
          "...6...6...",
          "...6...6...",
          "..6.....6..",
          "..6.....6..",
          "..6.....6..",
          "..6.....6..",
          "..6.....6..",
          "...6...6...",
          "...6...6...",
          "....666....",
          // clang-format on
      }));
  // Centred at x = 25, this ellipse begins at column 20, clear of the first one, so both can stand
  // on the surface together.
  drawEllipse(display, 25, 5, 5.0f, 6, {.aspect = 0.5f});
  for (int y = 0; y <= 10; ++y) {
    for (int x = 0; x <= 10; ++x) {
      // Swapping the coordinates mirrors in the diagonal. The top of the first ellipse, (5, 0), is
      // compared with (20, 5), the left-hand end of the second.
      EXPECT_EQ(surface.pixel(20 + y, x), surface.pixel(x, y)) << x << ", " << y;
    }
  }
}

TEST_F(EllipseTest, AspectOneIsTheCircle) {
  // An aspect of 1 gives the factor 256 / 256, so neither axis shrinks and the result matches a
  // call that names no aspect.
  drawEllipse(display, 12, 19, 5.0f, 11, {.aspect = 1.0f});
  EXPECT_TRUE(surfaceShows(surface, 7, 14, CIRCLE_OF_RADIUS_5));
}

TEST_F(EllipseTest, RadiusZeroIsTheCentrePixel) {
  drawEllipse(display, 3, 4, 0.0f, 13);
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 2, 3, {
      "...",
      ".d.",
      "...",
  }));
  // clang-format on
  EXPECT_TRUE(surfaceUniformOutside(surface, {3, 4, 1, 1}));
}

TEST_F(EllipseTest, PartlyOffTheSurfaceKeepsTheVisibleCandidates) {
  // The full circle would span columns -3 to 7 and rows -4 to 6. What remains is columns 0 to 7
  // and rows 0 to 6, the 8 by 7 box below; pixels beyond the edge are dropped, not moved onto it.
  drawEllipse(display, 2, 1, 5.0f, 11);
  EXPECT_TRUE(surfaceShows(
      surface, 0, 0,
      {
          // clang-format off
          ".......b",
          ".......b",
          ".......b",
          ".......b",
          "......b.",
          ".....b..",
          "bbbbb...",
          // clang-format on
      }));
  EXPECT_TRUE(surfaceUniformOutside(surface, {0, 0, 8, 7}));
  EXPECT_EQ(surface.lastPoint, (Point{2, 1}));
  // A centre far outside the surface is still recorded as it was given, without being clamped to
  // the edges.
  drawEllipse(display, -100, 700, 5.0f, 11);
  EXPECT_EQ(surface.lastPoint, (Point{-100, 700}));
}

TEST_F(EllipseTest, ForegroundColourAndMarkedBox) {
  surface.foreground = 4;
  drawEllipse(display, 12, 19, 5.0f, FOREGROUND);
  EXPECT_EQ(surface.pixel(7, 19), 4);
  // The whole outline is reported as one rectangle, its bounding box, and not pixel by pixel. The
  // size is asserted first because the next line indexes the list.
  ASSERT_EQ(surface.changed.rects().size(), 1u);
  EXPECT_EQ(surface.changed.rects()[0], (PixelRect{7, 14, 11, 11}));
}

// Angles are in radians and grow anticlockwise on the screen from the right-hand end. An angle
// becomes a position on the outline, its share of a full turn times 8L, and a missing start or end
// stands for that end of the outline.
class ArcTest : public DisplayFixture {};

// Radius 10, L = 7. Start 6.28 is position 56 (8L), end 4.77 position 43 (6L + 1): the arc
// passes the start of the outline and ends one step right of the lowest point.
TEST_F(ArcTest, StartAboveEndRunsOverTheTopTheLeftAndTheBottom) {
  // The positions come from 6.28 / (2 * pi) * 56 = 55.97, taken as 56, and 4.77 / (2 * pi) * 56 =
  // 42.51, taken as 43. Because start is above end, the part left blank is what lies between 43
  // and 56, the lower right.
  drawEllipse(display, 10, 10, 10.0f, 13, {.start = 6.28f, .end = 4.77f});
  EXPECT_TRUE(
      surfaceShows(surface, 0, 0,
                   {
                       // clang-format off
                       ".......ddddddd.......",
                       ".....dd.......dd.....",
                       "....d...........d....",
                       "...d.............d...",
                       "..d...............d..",
                       ".d.................d.",
                       ".d.................d.",
                       "d...................d",
                       "d...................d",
                       "d...................d",
                       "d...................d",
                       "d....................",
                       "d....................",
                       "d....................",
                       ".d...................",
                       ".d...................",
                       "..d..................",
                       "...d.................",
                       "....d................",
                       ".....dd..............",
                       ".......ddddd.........",
                       // clang-format on
                   }));
  EXPECT_EQ(surface.lastPoint, (Point{10, 10}));
}

TEST_F(ArcTest, QuarterFromTheRightToTheTop) {
  // Both ends are drawn: (10, 5) for angle 0 and (5, 0) for a quarter turn.
  drawEllipse(display, 5, 5, 5.0f, 10, {.start = 0.0f, .end = 1.5708f});
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               ".....aaa...",
                               "........a..",
                               ".........a.",
                               "..........a",
                               "..........a",
                               "..........a",
                               "...........",
                               // clang-format on
                           }));
  EXPECT_TRUE(surfaceUniformOutside(surface, {0, 0, 11, 6}));
}

TEST_F(ArcTest, StartAloneRunsToTheEndOfTheOutline) {
  // The outline closes where it began, so this lower half includes the right-hand end (10, 5) as
  // well as the left-hand end (0, 5).
  drawEllipse(display, 5, 5, 5.0f, 4, {.start = 3.1416f});
  EXPECT_TRUE(surfaceShows(surface, 0, 4,
                           {
                               // clang-format off
                               "...........",
                               "4.........4",
                               "4.........4",
                               "4.........4",
                               ".4.......4.",
                               "..4.....4..",
                               "...44444...",
                               // clang-format on
                           }));
  EXPECT_TRUE(surfaceUniformOutside(surface, {0, 5, 11, 6}));
}

TEST_F(ArcTest, EndAloneStartsAtTheRightHandEnd) {
  // A missing start acts as angle 0, giving the same quarter as an explicit start of 0.
  drawEllipse(display, 5, 5, 5.0f, 10, {.end = 1.5708f});
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 5, 0, {
      "aaa...",
      "...a..",
      "....a.",
      ".....a",
  }));
  // clang-format on
  EXPECT_TRUE(surfaceUniformOutside(surface, {5, 0, 6, 6}));
}

// Negative angles: the arc from the top (pi / 2) to the left-hand end (pi), with a radius line
// from each end to the centre.
TEST_F(ArcTest, NegativeAnglesAddRadiusLines) {
  // The sign only asks for the line; the angle used is the magnitude. One line runs down column 5
  // from (5, 0), the other along row 5 from (0, 5), and they meet at the centre (5, 5).
  drawEllipse(display, 5, 5, 5.0f, 12, {.start = -1.5708f, .end = -3.1416f});
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               "...ccc.....",
                               "..c..c.....",
                               ".c...c.....",
                               "c....c.....",
                               "c....c.....",
                               "cccccc.....",
                               "...........",
                               // clang-format on
                           }));
  EXPECT_TRUE(surfaceUniformOutside(surface, {0, 0, 11, 7}));
}

TEST_F(ArcTest, OnlyTheNegativeEndGetsARadiusLine) {
  // The sign is judged for each end separately, so column 5 stays blank below the top point.
  drawEllipse(display, 5, 5, 5.0f, 12, {.start = 1.5708f, .end = -3.1416f});
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               "...ccc.....",
                               "..c........",
                               ".c.........",
                               "c..........",
                               "c..........",
                               "cccccc.....",
                               "...........",
                               // clang-format on
                           }));
}

TEST_F(ArcTest, ErrorsDrawNothingAndLeaveLastPoint) {
  // A value unlike the centre (100, 100) used below, so that a last point set before the error was
  // raised would show.
  surface.lastPoint = {1, 2};
  // The angle limit applies to the magnitude, hence -6.3 is refused. NaN needs a case of its own
  // because a plain greater-than comparison with it is false. The radius 32767.6 rounds to 32768,
  // one more than a 16-bit integer holds, and so gives Overflow instead of IllegalFunctionCall.
  const struct {
    const char* name;
    float radius;
    int16_t colour;
    EllipseShape shape;
    ErrorCode error;
  } cases[] = {
      {"negative radius", -1.0f, 7, {}, ErrorCode::IllegalFunctionCall},
      {"start above 2 pi", 5.0f, 7, {.start = 6.2832f}, ErrorCode::IllegalFunctionCall},
      {"negative end above 2 pi", 5.0f, 7, {.end = -6.3f}, ErrorCode::IllegalFunctionCall},
      {"start not a number",
       5.0f,
       7,
       {.start = std::numeric_limits<float>::quiet_NaN()},
       ErrorCode::IllegalFunctionCall},
      {"colour below -1", 5.0f, -2, {}, ErrorCode::IllegalFunctionCall},
      {"radius above 32767", 32767.6f, 7, {}, ErrorCode::Overflow},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(raisesRunError(c.error, [&] {
      drawEllipse(display, 100, 100, c.radius, c.colour, c.shape);
    })) << c.name;
  }
  // An empty box leaves nothing out, so the whole surface is checked, once for all the cases
  // together.
  EXPECT_TRUE(surfaceUniformOutside(surface, {}));
  EXPECT_EQ(surface.lastPoint, (Point{1, 2}));
}

TEST_F(ArcTest, TwoPiItselfIsAllowed) {
  // The single nearest to 2 pi is slightly larger than 2 pi itself, so a limit held in double
  // precision would refuse it. Accepted, it reaches the end of the outline and the arc is the full
  // circle.
  drawEllipse(display, 12, 19, 5.0f, 11, {.start = 0.0f, .end = 6.2831855f});
  EXPECT_TRUE(surfaceShows(surface, 7, 14, CIRCLE_OF_RADIUS_5));
}

}  // namespace
}  // namespace talvex
