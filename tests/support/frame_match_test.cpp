// The end-to-end tests' frame search: a shot matches a frame only when every pixel agrees, or,
// caught between two frames, when each group of changed text cells is wholly the next frame's.
#include "support/frame_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/platform.h"

namespace talvex::testing {
namespace {

constexpr size_t PIXELS = static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

using Frame = std::vector<uint8_t>;

void fill(Frame& frame, int left, int top, int width, int height, uint8_t colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x)
      frame[static_cast<size_t>(y) * SCREEN_WIDTH + x] = colour;
  }
}

// Three frames of a ticking screen: a fixed title; a figure in the text cells from (80, 96) to
// (135, 111) whose digit moves on every frame; one car more in each frame (8 x 4 pixels each).
std::vector<Frame> tickingFrames() {
  Frame base(PIXELS, 0);
  fill(base, 200, 16, 240, 16, 15);  // the title
  std::vector<Frame> frames(3, base);
  for (int i = 0; i < 3; ++i) {
    fill(frames[i], 80 + 8 * i, 96, 8, 16, 14);
    for (int car = 0; car < i; ++car) fill(frames[i], 300 + 40 * car, 200, 8, 4, 9);
  }
  return frames;
}

std::vector<int16_t> shotOf(const Frame& frame) {
  return std::vector<int16_t>(frame.begin(), frame.end());
}

// One frame's figure in another frame: a shot caught between the two, or no frame at all.
std::vector<int16_t> torn(const std::vector<Frame>& frames, size_t figureFrom, size_t restFrom) {
  std::vector<int16_t> shot = shotOf(frames[restFrom]);
  for (int y = 96; y < 112; ++y) {
    for (int x = 80; x < 136; ++x) {
      const size_t p = static_cast<size_t>(y) * SCREEN_WIDTH + x;
      shot[p] = frames[figureFrom][p];
    }
  }
  return shot;
}

void setPixel(std::vector<int16_t>& shot, int x, int y, int16_t colour) {
  shot[static_cast<size_t>(y) * SCREEN_WIDTH + x] = colour;
}

struct MatchCase {
  std::string what;
  std::vector<int16_t> shot;
  bool betweenFrames;
  bool matched;
  size_t frame;                     // shown, or the nearest
  size_t differingOutsideTickPart;  // without a match
};

TEST(FrameMatch, FindsTheFrameAShotShowsAndNothingElse) {
  const std::vector<Frame> frames = tickingFrames();
  std::vector<int16_t> titleWrong = shotOf(frames[1]);
  setPixel(titleWrong, 3, 5, 15);  // a black corner lit
  std::vector<int16_t> figureWrong = shotOf(frames[1]);
  setPixel(figureWrong, 90, 100, 9);  // inside the changing digits, a colour no frame has there
  std::vector<int16_t> unreadable = shotOf(frames[2]);
  setPixel(unreadable, 300, 400, NO_COLOUR);
  std::vector<int16_t> tornAndWrong = torn(frames, 1, 0);
  setPixel(tornAndWrong, 600, 470, 1);
  // A group of cells, its upper half from the next frame: no frame draws that.
  std::vector<int16_t> halfDigit = shotOf(frames[0]);
  for (int y = 96; y < 104; ++y) {
    for (int x = 80; x < 96; ++x) {
      setPixel(halfDigit, x, y, frames[1][static_cast<size_t>(y) * SCREEN_WIDTH + x]);
    }
  }
  const std::vector<MatchCase> cases = {
      {"a frame itself", shotOf(frames[2]), false, true, 2, 0},
      {"one wrong pixel where no frame changes", titleWrong, true, false, 1, 1},
      {"one wrong pixel among the changing digits", figureWrong, true, false, 1, 0},
      {"a pixel of no palette colour", unreadable, false, false, 2, 1},
      // The figure of the next frame already there, its car not yet.
      {"caught between two frames", torn(frames, 1, 0), true, true, 0, 0},
      {"caught between two frames, not allowed", torn(frames, 1, 0), false, false, 1, 0},
      {"the figure of a frame two ahead", torn(frames, 2, 0), true, false, 2, 0},
      {"caught between two frames, with a wrong pixel", tornAndWrong, true, false, 1, 1},
      {"a cell half from one frame, half from the next", halfDigit, true, false, 0, 0},
  };
  for (const MatchCase& c : cases) {
    const FrameMatch match = matchFrames(c.shot, frames, c.betweenFrames);
    EXPECT_EQ(match.matched, c.matched) << c.what;
    EXPECT_EQ(match.frame, c.frame) << c.what;
    if (!c.matched) {
      EXPECT_GT(match.differingPixels, 0u) << c.what;
      EXPECT_EQ(match.differingOutsideTickPart, c.differingOutsideTickPart) << c.what;
      EXPECT_TRUE(match.firstDifference.has_value()) << c.what;
    }
  }
}

TEST(FrameMatch, NamesTheFirstDifferenceOutsideTheTickDependentPart) {
  const std::vector<Frame> frames = tickingFrames();
  std::vector<int16_t> shot = shotOf(frames[1]);
  setPixel(shot, 85, 100, 9);  // inside the tick-dependent part, first in reading order
  setPixel(shot, 3, 200, 15);  // outside it
  const FrameMatch match = matchFrames(shot, frames, true);
  ASSERT_FALSE(match.matched);
  EXPECT_EQ(match.differingPixels, 2u);
  EXPECT_EQ(match.differingOutsideTickPart, 1u);
  ASSERT_TRUE(match.firstDifference.has_value());
  EXPECT_EQ(match.firstDifference->at.x, 3);
  EXPECT_EQ(match.firstDifference->at.y, 200);
  EXPECT_EQ(match.firstDifference->shotColour, 15);
  EXPECT_EQ(match.firstDifference->frameColour, 0);
  // The digits and the cars change between frames: their share of the screen.
  EXPECT_NEAR(match.tickShare, (24.0 * 16 + 2 * 32) / PIXELS, 1e-9);
}

// A screenshot of a window or a screen in red, green and blue, the surface drawn into it at a
// scale with its top-left corner at (left, top).
RgbPicture shotPicture(int width, int height, const Frame& frame, int scale, int left, int top) {
  RgbPicture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  for (int y = 0; y < SCREEN_HEIGHT * scale; ++y) {
    for (int x = 0; x < SCREEN_WIDTH * scale; ++x) {
      const Rgb& colour = PALETTE[frame[static_cast<size_t>(y / scale) * SCREEN_WIDTH + x / scale]];
      uint8_t* pixel = &picture.rgb[(static_cast<size_t>(top + y) * width + left + x) * 3];
      pixel[0] = colour.red;
      pixel[1] = colour.green;
      pixel[2] = colour.blue;
    }
  }
  return picture;
}

TEST(FrameMatch, FindsThePictureWhereTheProgramLaysItOut) {
  const Frame frame = tickingFrames()[0];
  // 1400 x 1000: scale 2, 60 columns of border left and right, 20 rows above and below.
  RgbPicture picture = shotPicture(1400, 1000, frame, 2, 60, 20);
  const std::optional<ShotSurface> surface = surfaceOfShot(picture);
  ASSERT_TRUE(surface.has_value());
  EXPECT_EQ(surface->scale, 2);
  EXPECT_EQ(surface->left, 60);
  EXPECT_EQ(surface->top, 20);
  EXPECT_FALSE(surface->litBorderPixel.has_value());
  EXPECT_EQ(surface->indices, shotOf(frame));

  picture.rgb[(static_cast<size_t>(500) * 1400 + 10) * 3 + 2] = 255;  // a lit pixel beside it
  const std::optional<ShotSurface> lit = surfaceOfShot(picture);
  ASSERT_TRUE(lit.has_value() && lit->litBorderPixel.has_value());
  EXPECT_EQ(lit->litBorderPixel->x, 10);
  EXPECT_EQ(lit->litBorderPixel->y, 500);

  EXPECT_FALSE(surfaceOfShot(RgbPicture{639, 480, std::vector<uint8_t>(639 * 480 * 3)}));
}

RgbPicture cropped(const RgbPicture& picture, int left, int top, int width, int height) {
  RgbPicture part{width, height, {}};
  for (int y = top; y < top + height; ++y) {
    const auto row = picture.rgb.begin() + (static_cast<ptrdiff_t>(y) * picture.width + left) * 3;
    part.rgb.insert(part.rgb.end(), row, row + static_cast<ptrdiff_t>(width) * 3);
  }
  return part;
}

// A window one column wider than what the screen shows of it, at scale 2 and at scale 1.
TEST(FrameMatch, FindsThePictureInThePartOfAWindowOnTheScreen) {
  const Frame frame = tickingFrames()[0];
  const RgbPicture window = shotPicture(1280, 960, frame, 2, 0, 0);
  const std::optional<ShotSurface> right =
      surfaceOfShot(cropped(window, 0, 0, 1279, 960), ShotArea{1280, 960, 0, 0});
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->scale, 2);
  EXPECT_EQ(right->indices, shotOf(frame));
  EXPECT_FALSE(right->litBorderPixel.has_value());
  const std::optional<ShotSurface> left =
      surfaceOfShot(cropped(window, 1, 0, 1279, 960), ShotArea{1280, 960, 1, 0});
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->indices, shotOf(frame));

  // At scale 1 the column off the screen has no copy in the shot: it matches no frame.
  RgbPicture small = shotPicture(700, 480, frame, 1, 30, 0);
  small.rgb[(static_cast<size_t>(100) * 700 + 680) * 3] = 255;  // lit beside the picture
  const std::optional<ShotSurface> clipped =
      surfaceOfShot(cropped(small, 0, 0, 669, 480), ShotArea{700, 480, 0, 0});
  ASSERT_TRUE(clipped.has_value());
  EXPECT_EQ(clipped->left, 30);
  EXPECT_EQ(clipped->indices[16 * SCREEN_WIDTH + 200], 15);
  EXPECT_EQ(clipped->indices[16 * SCREEN_WIDTH + 639], NO_COLOUR);
  EXPECT_FALSE(clipped->litBorderPixel.has_value());
  const std::optional<ShotSurface> lit =
      surfaceOfShot(cropped(small, 31, 0, 669, 480), ShotArea{700, 480, 31, 0});
  ASSERT_TRUE(lit.has_value() && lit->litBorderPixel.has_value());
  EXPECT_EQ(lit->litBorderPixel->x, 680);
  EXPECT_EQ(lit->litBorderPixel->y, 100);

  EXPECT_FALSE(surfaceOfShot(window, ShotArea{1280, 960, 1, 0}));  // it does not fit
  EXPECT_FALSE(surfaceOfShot(cropped(window, 0, 0, 600, 480), ShotArea{639, 960, 0, 0}));
}

TEST(FrameMatch, ABlurredOrStrayPixelIsNoColour) {
  const Frame frame = tickingFrames()[0];
  RgbPicture picture = shotPicture(1280, 960, frame, 2, 0, 0);
  picture.rgb[(static_cast<size_t>(33) * 1280 + 401) * 3] = 0;       // one copy of a title pixel
  picture.rgb[(static_cast<size_t>(700) * 1280 + 100) * 3 + 1] = 1;  // a level no palette has
  const std::optional<ShotSurface> surface = surfaceOfShot(picture);
  ASSERT_TRUE(surface.has_value());
  EXPECT_EQ(surface->indices[16 * SCREEN_WIDTH + 200], NO_COLOUR);
  EXPECT_EQ(surface->indices[350 * SCREEN_WIDTH + 50], NO_COLOUR);
  EXPECT_EQ(surface->indices[16 * SCREEN_WIDTH + 201], 15);
}

}  // namespace
}  // namespace talvex::testing
