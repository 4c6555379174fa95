// The homes scene on the running main screen: its texts, the hold and its key, the starfield with
// the globe, the house and the arcs of homes.
#include "pictures/homes_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sim/png_snapshot.h"
#include "display/random.h"
#include "pictures/starfield_and_earth.h"
#include "support/picture_checks.h"
#include "support/screen_fixture.h"
#include "support/screen_text.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

using testing::spritePixel;

constexpr double CLOCK_STEP_SECONDS = 65536.0 / 1193182.0;  // one step of the PC timer
// The pauses of the drawing: eleven of the glide, then 0.6, 0.3 and four of 0.4 seconds.
constexpr double DRAWING_PAUSE_SECONDS = 11 * 0.2 + 0.6 + 0.3 + 4 * 0.4;
constexpr int DRAWING_PAUSE_COUNT = 17;

double secondsOf(int64_t microseconds) {
  return static_cast<double>(microseconds) / MICROSECONDS_PER_SECOND;
}

std::string textAt(const Display& display, int row, int column, std::size_t length) {
  return rowText(display, row).substr(static_cast<std::size_t>(column - 1), length);
}

// The frame as the rules draw it before the arcs: the cyan rim, the black field with the stars
// of the generator's sequence from seed, and the picture by exclusive-or at (340, 140).
DisplaySurface expectedStarfieldAndEarth(DisplaySurface expected, uint32_t seed,
                                         const SpriteBuffer& earth, Platform& platform) {
  for (int y = 55; y <= 300; ++y) {
    for (int x = 250; x <= 620; ++x) {
      const bool inside = x >= 254 && x <= 616 && y >= 59 && y <= 295;
      putPixelUnchecked(expected, x, y, inside ? 0 : 3);
    }
  }
  Display twin{platform};
  twin.randomSeed = seed;
  for (int star = 0; star < 160; ++star) {
    const int x = static_cast<int>(std::floor(randomUnit(twin) * 361.0f)) + 254;
    const int y = static_cast<int>(std::floor(randomUnit(twin) * 236.0f)) + 59;
    const int kind = static_cast<int>(std::floor(randomUnit(twin) * 7.0f)) + 1;
    putPixelUnchecked(expected, x, y, 15);
    if (kind == 3 || kind == 5) putPixelUnchecked(expected, x + 1, y + 1, 15);
    if (kind == 5) putPixelUnchecked(expected, x + 1, y, 15);
  }
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const uint8_t below = expected.pixel(340 + x, 140 + y);
      putPixelUnchecked(expected, 340 + x, 140 + y,
                        static_cast<uint8_t>(below ^ spritePixel(earth, x, y)));
    }
  }
  return expected;
}

class HomesScene : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    program.figures.debtNow = DEFAULT_BASE_DEBT;
  }

  // Runs the scene; returns how long it took in virtual seconds.
  double runScene() {
    const int64_t start = platform.elapsedMicroseconds();
    watchForTexts(start);
    showHomesScene(program);
    return secondsOf(platform.elapsedMicroseconds() - start);
  }
  // How long the scene ran after its texts stood, in virtual seconds.
  double secondsAfterTexts() const { return secondsOf(platform.elapsedMicroseconds() - textsDone); }

 private:
  // The last text ends its line on row 27, the only line end of the scene onto row 28; the
  // first clock read after it is the start of the hold.
  void watchForTexts(int64_t moment) {
    textsDone = -1;
    platform.at(moment, [this, moment] {
      if (surface.cursorRow == 28) {
        textsDone = platform.elapsedMicroseconds();
      } else {
        watchForTexts(moment + milliseconds(1));
      }
    });
  }
  int64_t textsDone = -1;
};

TEST_F(HomesScene, PrintsTheHomeFiguresInTheFrameAndTheInfoBox) {
  type("x");
  runScene();
  struct Text {
    int row, column;
    std::string text;
  };
  // 4217332692117 / 5280000 = 798737.25 miles; 42 million homes, 32 times around, 605 days.
  const std::vector<Text> texts = {
      {10, 34, " 32 "},
      {11, 34, "Times"},
      {11, 64, " 42 Million"},
      {12, 67, "Homes"},
      {15, 57, "  798,737 miles"},
      {21, 36, " 42 Million homes ($100,000.00 each)"},
      {22, 37, "A line of homes extending:"},
      {23, 37, "  798,737 miles, or"},
      {24, 38, " 32 times around the earth."},
      {25, 34, std::string(43, ' ')},  // the per-capita line is blanked with the info box
      {26, 37, "At 55 mph, it would take 605 days"},
      {27, 37, "to drive by all of these homes."},
  };
  for (const Text& t : texts) {
    EXPECT_EQ(textAt(display, t.row, t.column, t.text.size()), t.text) << "row " << t.row;
    const std::size_t firstDot = t.text.find_first_not_of(' ');
    if (firstDot == std::string::npos) continue;
    EXPECT_EQ(cellColour(display, t.row, t.column + static_cast<int>(firstDot)), 14)
        << "row " << t.row;
  }
  // For a reader to look at: the whole scene as it stands during the hold.
  writeSurfacePng(testOutputPath("HomesScene", "png"), surface.pixels);
}

TEST_F(HomesScene, TheNewHeadingCoversTheWholeAutomobileHeading) {
  ASSERT_EQ(textAt(display, 3, 35, 39), "Debt Increase in Automobile Equivalents");
  type("x");
  runScene();
  EXPECT_EQ(textAt(display, 3, 35, 40), "   National Debt in House Equivalents   ");
  EXPECT_EQ(cellColour(display, 3, 38), 14);
  EXPECT_EQ(rowText(display, 3).substr(74), std::string(6, ' '));
  EXPECT_EQ(textAt(display, 3, 4, 26), "Debt Increase in Real Time");
}

TEST_F(HomesScene, AKeyTypedWhileDrawingWaitsAndThenEndsTheHoldAtOnce) {
  std::size_t keysWaitingLate = 0;
  platform.queueKeyAt(platform.elapsedMicroseconds() + milliseconds(1000), {'T', 0});
  after(milliseconds(4500), [&] { keysWaitingLate = platform.keysWaiting(); });
  const double seconds = runScene();
  EXPECT_EQ(keysWaitingLate, 1u) << "the pauses do not take keys";
  EXPECT_EQ(platform.keysWaiting(), 0u);
  EXPECT_EQ(program.figures.key, "") << "the key is the scene's own and is discarded";
  EXPECT_LT(secondsAfterTexts(), 0.005);
  EXPECT_GE(seconds, DRAWING_PAUSE_SECONDS - CLOCK_STEP_SECONDS);
  EXPECT_LE(seconds, DRAWING_PAUSE_SECONDS + DRAWING_PAUSE_COUNT * CLOCK_STEP_SECONDS);
}

TEST_F(HomesScene, WithoutAKeyTheHoldLastsFifteenSeconds) {
  runScene();
  EXPECT_GE(secondsAfterTexts(), 15.0 - CLOCK_STEP_SECONDS);
  EXPECT_LE(secondsAfterTexts(), 15.0 + CLOCK_STEP_SECONDS);
}

TEST_F(HomesScene, AKeyDuringTheHoldEndsItAtOnceAndIsDiscarded) {
  for (KeyStroke key : {KeyStroke{'q', 0}, KeyStroke{0, 59}}) {
    const int64_t pressed = platform.elapsedMicroseconds() + testing::seconds(10);
    platform.queueKeyAt(pressed, key);
    runScene();
    EXPECT_LT(platform.elapsedMicroseconds() - pressed, milliseconds(5));
    EXPECT_EQ(platform.keysWaiting(), 0u);
    EXPECT_EQ(program.figures.key, "");
  }
}

TEST_F(HomesScene, SetsTheAutomobileModeWhateverItWas) {
  for (int16_t autoMode : {0, 1, 7}) {
    program.figures.autoMode = autoMode;
    type("x");
    showHomesScene(program);
    EXPECT_EQ(program.figures.autoMode, 1);
  }
}

TEST_F(HomesScene, DrawsOneHundredSixtyStarsWithThreeDrawsEach) {
  const uint32_t seed = display.randomSeed;
  type("x");
  showHomesScene(program);
  Display twin{platform};
  twin.randomSeed = seed;
  for (int draw = 0; draw < 480; ++draw) randomUnit(twin);
  EXPECT_EQ(display.randomSeed, twin.randomSeed);
}

class StarfieldAndEarth : public ScreenTest {};

TEST_F(StarfieldAndEarth, LeavesTheStarsAndTheGlobeAtRestAfterElevenStepsOfTheGlide) {
  const DisplaySurface expected =
      expectedStarfieldAndEarth(surface, display.randomSeed, program.earthPicture, platform);
  const int64_t start = platform.elapsedMicroseconds();
  drawStarfieldAndEarth(program);
  const double seconds = secondsOf(platform.elapsedMicroseconds() - start);
  EXPECT_TRUE(surfacesMatch(surface, expected));
  EXPECT_GE(seconds, 11 * 0.2 - CLOCK_STEP_SECONDS);
  EXPECT_LE(seconds, 11 * (0.2 + CLOCK_STEP_SECONDS));
}

// The arcs as the rules place them. Ring 1: radius 80, aspect 0.2 (F = 51, so sc(80) = 16),
// L = 57; its arc runs from pos(2.05) = 151 round to pos(1.17) = 83. The upper arc: radius 120,
// aspect 0.28 (F = 72, sc(120) = 34), L = 85, from pos(6.28) = 680 round to pos(4.77) = 517.
// The lower arc: from pos(2.7) = 289 to pos(5.0) = 544. Positions: 0 right, 2L top, 4L left,
// 6L bottom.
TEST_F(HomesScene, TheArcsPassThroughTheirEndsAndLeaveTheirGaps) {
  const DisplaySurface expectedGlobe =
      expectedStarfieldAndEarth(surface, display.randomSeed, program.earthPicture, platform);
  type("x");
  runScene();
  struct Mark {
    int x, y;
    const char* what;
  };
  const std::vector<Mark> onArcs = {
      {472, 174, "ring 1, right end"},   {312, 174, "ring 1, left end"},
      {312, 178, "ring 2, left end"},    {392, 202, "ring 4, bottom"},
      {422, 120, "upper arc, top"},      {302, 154, "upper arc, left end"},
      {302, 199, "lower arc, left end"}, {422, 233, "lower arc, bottom"},
  };
  for (const Mark& mark : onArcs) EXPECT_EQ(surface.pixel(mark.x, mark.y), 9) << mark.what;
  // The top of ring 1 lies in its gap over the globe, and the upper arc's start under the lawn.
  EXPECT_EQ(surface.pixel(392, 158), expectedGlobe.pixel(392, 158)) << "ring 1, top";
  EXPECT_EQ(surface.pixel(542, 154), 2) << "upper arc, start";
}

// The y of a mostly horizontal line at x, by the line rule: from its left end, the minor
// coordinate steps at floor(|dy| * (x - x1) / dx + 3/4).
int lineY(int x1, int y1, int x2, int y2, int x) {
  const int step =
      static_cast<int>(std::floor(std::abs(y2 - y1) * (x - x1) / double(x2 - x1) + 0.75));
  return y1 + (y2 > y1 ? step : -step);
}

// Each arrowhead is the triangle between two lines from its back corners to its tip, filled.
TEST_F(HomesScene, TheArrowheadsAreSolidTriangles) {
  type("x");
  runScene();
  struct Edge {
    int x1, y1, x2, y2;  // left end first
  };
  struct Head {
    Edge upper, lower;
  };
  const std::vector<Head> heads = {
      {{447, 121, 457, 117}, {447, 121, 457, 125}},  // pointing left
      {{437, 228, 447, 232}, {437, 236, 447, 232}},  // pointing right
  };
  for (const Head& head : heads) {
    for (int x = head.upper.x1; x <= head.upper.x2; ++x) {
      const int top = lineY(head.upper.x1, head.upper.y1, head.upper.x2, head.upper.y2, x);
      const int bottom = lineY(head.lower.x1, head.lower.y1, head.lower.x2, head.lower.y2, x);
      for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(surface.pixel(x, y), 9) << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(HomesScene, AnAbsurdDebtStillRunsTheSceneWithTheMilesOverflowingTheirField) {
  program.figures.debtNow = 1e20;  // beyond 32767 times around the earth
  type("x");
  runScene();
  EXPECT_EQ(program.figures.autoMode, 1);
  EXPECT_EQ(textAt(display, 15, 57, 1), "%");
  EXPECT_EQ(textAt(display, 24, 38, 26), " 0 times around the earth.")
      << "the count that overflowed stays 0";
}

// After a scene with ordinary figures, a debt of 5E+15 overflows the count of times around the
// earth (38138): that count shows 0, and the figures around it are this debt's, not the last ones.
TEST_F(HomesScene, AnOverflowingCountShowsZeroAndNoFigureOfTheSceneBefore) {
  type("x");
  runScene();
  ASSERT_EQ(textAt(display, 26, 37, 33), "At 55 mph, it would take 605 days");
  program.figures.debtNow = 5e15;
  type("x");
  runScene();
  EXPECT_EQ(textAt(display, 10, 34, 3), " 0 ");
  EXPECT_EQ(textAt(display, 11, 64, 14), " 50000 Million");
  EXPECT_EQ(textAt(display, 15, 57, 16), "%946,969,696 mil");
  EXPECT_EQ(textAt(display, 21, 36, 8), " 50000 M");
  EXPECT_EQ(textAt(display, 24, 38, 26), " 0 times around the earth.");
  EXPECT_EQ(textAt(display, 26, 37, 36), "At 55 mph, it would take 717401 days");
}

}  // namespace
}  // namespace talvex
