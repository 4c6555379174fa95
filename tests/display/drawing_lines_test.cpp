// Lines, boxes and single pixels: which pixels they cover, clipping, colours and lastPoint.
#include <gtest/gtest.h>

#include "display/drawing.h"
#include "display/text_output.h"
#include "support/display_fixture.h"
#include "support/pixel_grid.h"

namespace talvex {
namespace {

class LineTest : public DisplayFixture {};

// One line and the picture it must give. Rows must be as long as the first, because the test takes
// the region's width from expected[0] alone.
struct LineCase {
  const char* name;
  int16_t x1, y1, x2, y2;
  PixelGrid expected;  // the region from (0, 0)
};

// Grids worked out from the three-quarter rule: the minor coordinate is
// floor(minorExtent * step / majorExtent + 3/4) steps from the first end.
const LineCase LINE_CASES[] = {
    {"shallow, steps at x 1, 5 and 8",
     0,
     0,
     10,
     3,
     {
         // clang-format off
         "e..........",
         ".eeee......",
         ".....eee...",
         "........eee",
         // clang-format on
     }},
    {"nearly flat, steps at x 3",
     0,
     0,
     10,
     1,
     {
         // clang-format off
         "eee........",
         "...eeeeeeee",
         // clang-format on
     }},
    {"steep: the shallow line mirrored in the diagonal",
     0,
     0,
     3,
     10,
     {
         // clang-format off
         "e...",
         ".e..",
         ".e..",
         ".e..",
         ".e..",
         "..e.",
         "..e.",
         "..e.",
         "...e",
         "...e",
         "...e",
         // clang-format on
     }},
    {"rising: the shallow line upside down",
     0,
     3,
     10,
     0,
     {
         // clang-format off
         "........eee",
         ".....eee...",
         ".eeee......",
         "e..........",
         // clang-format on
     }},
    {"45 degrees takes the vertical branch",
     0,
     0,
     3,
     3,
     {
         // clang-format off
         "e...",
         ".e..",
         "..e.",
         "...e",
         // clang-format on
     }},
    // clang-format off
    {"horizontal", 1, 1, 4, 1, {
        "......",
        ".eeee.",
        "......",
    }},
    {"vertical", 1, 0, 1, 2, {
        ".e.",
        ".e.",
        ".e.",
    }},
    {"both ends on one point", 1, 1, 1, 1, {
        "...",
        ".e.",
        "...",
    }},
    // clang-format on
};

// Colour 14 shows as e in the grids. Traced for (0, 0) to (10, 3): step 4 gives floor(1.2 + 0.75)
// = 1 and step 5 gives floor(1.5 + 0.75) = 2, so y goes from 1 to 2 at x 5.
TEST_F(LineTest, CoversThePixelsOfTheThreeQuarterRule) {
  for (const LineCase& line : LINE_CASES) {
    surface.pixels.fill(0);
    drawLine(display, line.x1, line.y1, line.x2, line.y2, 14);
    const PixelRect region{0, 0, static_cast<int>(line.expected[0].size()),
                           static_cast<int>(line.expected.size())};
    EXPECT_TRUE(surfaceShows(surface, 0, 0, line.expected)) << line.name;
    EXPECT_TRUE(surfaceUniformOutside(surface, region)) << line.name;
  }
}

// The three-quarter rule is not symmetric, so the direction given must not decide which end the
// steps are counted from. Counting (10, 3) to (0, 0) from its own first end would give floor(0.3 +
// 0.75) = 1 at the first step and set (9, 2), while the left-to-right line sets (9, 3).
TEST_F(LineTest, GivenRightToLeftCoversTheSamePixels) {
  const int16_t lines[][4] = {{0, 0, 10, 3},  {0, 3, 10, 0}, {2, 0, 5, 11}, {5, 0, 2, 11},
                              {0, 0, 7, 7},   {0, 7, 7, 0},  {0, 0, 13, 5}, {0, 5, 13, 2},
                              {0, 0, 19, 11}, {3, 0, 3, 9},  {0, 20, 37, 0}};
  for (const auto& l : lines) {
    surface.pixels.fill(0);
    drawLine(display, l[0], l[1], l[2], l[3], 9);
    // The first drawing is the expected picture for the second. Lines added above must stay inside
    // this 40 by 24 region to be compared whole.
    const PixelGrid forward = renderGrid(surface, 0, 0, 40, 24);
    surface.pixels.fill(0);
    drawLine(display, l[2], l[3], l[0], l[1], 9);
    EXPECT_TRUE(surfaceShows(surface, 0, 0, forward))
        << "(" << l[0] << ", " << l[1] << ") - (" << l[2] << ", " << l[3] << ")";
  }
}

// A line that crosses an edge keeps exactly the on-surface pixels of the unclipped line.
TEST_F(LineTest, CrossingTheEdgeKeepsTheOnSurfacePixelsOfTheWholeLine) {
  // Clipping must not restart the steps at the edge. Counted from x = -7, x = 1 is step 8 with
  // floor(40/13 + 3/4) = 3, so y is still 0, and x = 2 is step 9 with floor(45/13 + 3/4) = 4, so y
  // is 1.
  drawLine(display, -7, -3, 6, 2, 7);
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               "77.....",
                               "..777..",
                               ".....77",
                               // clang-format on
                           }));
  drawLine(display, 3, -6, 6, 5, 7);
  // The surface is not cleared within this test. The region starts at row 3 because the first line
  // still has pixels in rows 0 to 2.
  EXPECT_TRUE(surfaceShows(surface, 4, 3,
                           {
                               // clang-format off
                               "..7",
                               "..7",
                               "..7",
                               // clang-format on
                           }));
  // At x = 639, step 11, the line is floor(55/17 + 3/4) = 3 rows down, on y 477. It reaches y 478
  // only at x = 640, the first column off the surface, so the last two rows stay empty.
  drawLine(display, 628, 474, 645, 479, 7);
  EXPECT_TRUE(surfaceShows(surface, 628, 474,
                           {
                               // clang-format off
                               "7...........",
                               ".7777.......",
                               ".....777....",
                               "........7777",
                               "............",
                               "............",
                               // clang-format on
                           }));
}

TEST_F(LineTest, WhollyOffTheSurfaceDrawsNothingButMovesLastPoint) {
  drawLine(display, -30, -5, -2, 400, 12);
  drawLine(display, 100, 480, 700, 900, 12);
  // An empty rectangle leaves nothing out, so the whole surface is checked.
  EXPECT_TRUE(surfaceUniformOutside(surface, {}));
  EXPECT_EQ(surface.lastPoint, (Point{700, 900}));
}

TEST_F(LineTest, LastPointIsTheSecondEndAsGiven) {
  drawLine(display, 30, 40, 10, 20, 1);
  EXPECT_EQ(surface.lastPoint, (Point{10, 20}));
  drawLine(display, 5, 5, 650, -3, 1);
  EXPECT_EQ(surface.lastPoint, (Point{650, -3}));
}

TEST_F(LineTest, LineToStartsAtTheCentreAfterClearScreen) {
  drawLine(display, 1, 2, 3, 4, 5);
  // Besides removing the first line, this has to move lastPoint from (3, 4) to the centre, (320,
  // 240), or the next line would start at (3, 4).
  clearScreen(display);
  drawLineTo(display, 323, 241, 5);
  EXPECT_TRUE(surfaceShows(surface, 319, 239,
                           {
                               // clang-format off
                               "......",
                               ".5....",
                               "..555.",
                               "......",
                               // clang-format on
                           }));
  EXPECT_TRUE(surfaceUniformOutside(surface, {320, 240, 4, 2}));
  EXPECT_EQ(surface.lastPoint, (Point{323, 241}));
}

// Each line includes its starting pixel and paints over it, so the order of the calls shows in the
// grid: the 3 at (2, 1) turns into 4, the 4 at (2, 3) into 6 and the box's corner (6, 1) into 9.
TEST_F(LineTest, LineToContinuesFromWhereTheLastPrimitiveLeftOff) {
  setPixel(display, 2, 1, 3);
  drawLineTo(display, 2, 3, 4);  // from the pixel just set
  drawLineTo(display, 0, 3, 6);  // from the end of that line
  drawBox(display, 5, 0, 6, 1, 2, true);
  drawLineTo(display, 8, 1, 9);  // from the box's second corner
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               ".....22..",
                               "..4..2999",
                               "..4......",
                               "666......",
                               // clang-format on
                           }));
}

class BoxTest : public DisplayFixture {};

TEST_F(BoxTest, OutlineOfTheAnimationFrameIsExactlyItsFourEdges) {
  drawBox(display, 250, 55, 620, 300, 15, false);
  int wrong = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const bool onVerticalEdge = (x == 250 || x == 620) && y >= 55 && y <= 300;
      const bool onHorizontalEdge = (y == 55 || y == 300) && x >= 250 && x <= 620;
      const uint8_t expected = onVerticalEdge || onHorizontalEdge ? 15 : 0;
      // The increment runs for every mismatch, so wrong is the full count, but only the first five
      // are reported one by one.
      if (surface.pixel(x, y) != expected && wrong++ < 5) {
        ADD_FAILURE() << "(" << x << ", " << y << ") has " << int{surface.pixel(x, y)};
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(surface.lastPoint, (Point{620, 300}));
}

// The pixels do not depend on which opposite corners are given, but lastPoint does: {4, 1, 1, 3}
// leaves it at (1, 3), not at the lower right corner (4, 3).
TEST_F(BoxTest, CornersInAnyOrderGiveTheSameBox) {
  const PixelGrid outline = {
      // clang-format off
      "......",
      ".3333.",
      ".3..3.",
      ".3333.",
      "......",
      // clang-format on
  };
  const PixelGrid filled = {
      // clang-format off
      "......",
      ".3333.",
      ".3333.",
      ".3333.",
      "......",
      // clang-format on
  };
  const int16_t corners[][4] = {{1, 1, 4, 3}, {4, 3, 1, 1}, {4, 1, 1, 3}, {1, 3, 4, 1}};
  for (const auto& c : corners) {
    surface.pixels.fill(0);
    drawBox(display, c[0], c[1], c[2], c[3], 3, false);
    EXPECT_TRUE(surfaceShows(surface, 0, 0, outline)) << c[0] << "," << c[1];
    // Without this, an edge missing from the filled box would be hidden by the outline drawn
    // before.
    surface.pixels.fill(0);
    drawBox(display, c[0], c[1], c[2], c[3], 3, true);
    EXPECT_TRUE(surfaceShows(surface, 0, 0, filled)) << c[0] << "," << c[1];
    EXPECT_EQ(surface.lastPoint, (Point{c[2], c[3]}));
  }
}

TEST_F(BoxTest, FilledBoxReplacesWhatWasThereAndIsClipped) {
  // clang-format off
  paintGrid(surface, 0, 0, {
      "5.5.5",
      ".5.5.",
      "5.5.5",
  });
  // clang-format on
  drawBox(display, -3, -3, 2, 1, 8, true);
  // Of the box from (-3, -3) to (2, 1), columns 0 to 2 of rows 0 and 1 are on the surface. Both
  // the 5s and the empty pixels there turn into 8.
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               "888.5",
                               "8885.",
                               "5.5.5",
                               // clang-format on
                           }));
  drawBox(display, 637, 478, 700, 600, 8, true);
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 636, 477, {
      "....",
      ".888",
      ".888",
  }));
  // clang-format on
  EXPECT_EQ(surface.lastPoint, (Point{700, 600}));
}

// The left edge at x = -2 and the bottom edge at y = 700 are off the surface and must not be moved
// to its border: below the top edge, column 0 stays empty, and row 479 shows just the right edge
// at x = 3.
TEST_F(BoxTest, OutlinePartlyOffTheSurfaceDrawsItsVisibleEdges) {
  drawBox(display, -2, 1, 3, 700, 6, false);
  EXPECT_TRUE(surfaceShows(surface, 0, 0,
                           {
                               // clang-format off
                               ".....",
                               "6666.",
                               "...6.",
                               "...6.",
                               // clang-format on
                           }));
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 0, 476, {
      "...6.",
      "...6.",
      "...6.",
      "...6.",
  }));
  // clang-format on
}

// One rectangle covers the whole box and starts at its upper left, although the corners are given
// the other way round. Both ends count, so the width is 30 - 10 + 1 = 21.
TEST_F(BoxTest, MarksItsRectangleChangedOnce) {
  drawBox(display, 30, 40, 10, 20, 2, true);
  ASSERT_EQ(surface.changed.rects().size(), 1u);
  EXPECT_EQ(surface.changed.rects()[0], (PixelRect{10, 20, 21, 21}));
}

class DrawingColourTest : public DisplayFixture {};

// -1 stands for the foreground colour. The other results follow from taking the low 8 bits and
// then capping at 15: 266 becomes 10, while -2 becomes 254 and so 15. The foreground is 9 here so
// that -1 can be told from 255, which gives 15.
TEST_F(DrawingColourTest, ForegroundAndOutOfRangeColours) {
  surface.foreground = 9;
  const struct {
    int16_t given;
    uint8_t drawn;
  } cases[] = {
      {-1, 9},  {0, 0},    {7, 7},   {15, 15},  {16, 15},   {255, 15},
      {256, 0}, {266, 10}, {-2, 15}, {-256, 0}, {-246, 10},
  };
  for (const auto& c : cases) {
    surface.pixels.fill(0);
    // Each primitive has its own part of the row: pixel 0 for setPixel, 1 and 2 for the line, 3
    // and 4 for the filled box, 5 for an outline of a single point.
    setPixel(display, 0, 0, c.given);
    drawLine(display, 1, 0, 2, 0, c.given);
    drawBox(display, 3, 0, 4, 0, c.given, true);
    drawBox(display, 5, 0, 5, 0, c.given, false);
    const char d = gridDigit(c.drawn);
    EXPECT_TRUE(surfaceShows(surface, 0, 0, {std::string(6, d)})) << "colour " << c.given;
  }
}

class SetPixelTest : public DisplayFixture {};

TEST_F(SetPixelTest, SetsOnePixelAndLastPointEvenOffTheSurface) {
  setPixel(display, 639, 479, 11);
  EXPECT_EQ(surface.pixel(639, 479), 11);
  EXPECT_TRUE(surfaceUniformOutside(surface, {639, 479, 1, 1}));
  // Stored row by row, (640, 10) would have the same index as (0, 11), so the column needs its own
  // range check.
  setPixel(display, 640, 10, 11);
  setPixel(display, -1, -1, 11);
  EXPECT_TRUE(surfaceUniformOutside(surface, {639, 479, 1, 1}));
  EXPECT_EQ(surface.lastPoint, (Point{-1, -1}));
}

}  // namespace
}  // namespace talvex
