/*
 * Sends generated frames through a WindowScreen to an SDL window and checks both the copy that
 * store() returns and the pixels the window shows. Each test hands over a frame with copyChanged()
 * and then calls flush(), which brings the pending pixels to the window. The fixture creates the
 * window at the size given by the test parameter and destroys it after the test body, when the
 * WindowScreen local to that body is already gone.
 */
#include "platform/window/window_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/window/window_test_support.h"

namespace talvex {
namespace {

using Frame = std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT>;

// Every colour, in stripes that differ from one pixel to the next in both directions.
Frame patternFrame(int seed) {
  Frame frame{};
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      // Before the wrap at COLOUR_COUNT the value rises by 1 to the right and by 3 downwards: with
      // seed 5, pixel (2, 1) starts from 2 + 3 + 5 = 10.
      frame[y * SCREEN_WIDTH + x] = static_cast<uint8_t>((x + 3 * y + seed) % COLOUR_COUNT);
    }
  }
  return frame;
}

void fillRect(Frame& frame, const PixelRect& rect, uint8_t colour) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) frame[y * SCREEN_WIDTH + x] = colour;
  }
}

class WindowScreenTest : public OffscreenVideo, public testing::WithParamInterface<SDL_Point> {
 protected:
  void SetUp() override {
    // This must come first: it sets the driver variables that SDL reads when the video subsystem
    // starts.
    OffscreenVideo::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, GetParam().x, GetParam().y, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT in SetUp, when there may be no window.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window_ = nullptr;
};

TEST_P(WindowScreenTest, AFullPresentShowsTheWholeFrameScaledAndCentred) {
  WindowScreen screen(window_);
  const Frame frame = patternFrame(0);
  const PixelRect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  screen.copyChanged({frame.data(), {&whole, 1}});
  screen.flush();
  EXPECT_EQ(screen.store(), frame);
  EXPECT_TRUE(windowShows(window_, frame.data()));
}

TEST_P(WindowScreenTest, OnlyTheChangedRectanglesAreTaken) {
  WindowScreen screen(window_);
  Frame frame = patternFrame(0);
  const PixelRect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  screen.copyChanged({frame.data(), {&whole, 1}});
  screen.flush();

  // A tick's worth: two figures and the chart marker change; the core reports those rectangles.
  const std::vector<PixelRect> changed = {
      {200, 96, 168, 16}, {320, 160, 96, 16}, {600, 470, 40, 10}};
  // From here frame is the source with every write in it, and shown is the picture expected in the
  // window.
  Frame shown = frame;
  for (const PixelRect& rect : changed) {
    fillRect(frame, rect, 14);
    fillRect(shown, rect, 14);
  }
  fillRect(frame, {0, 0, 8, 8}, 12);  // written but not reported: it must not reach the window
  screen.copyChanged({frame.data(), changed});
  EXPECT_TRUE(screen.hasPending());
  screen.flush();
  EXPECT_FALSE(screen.hasPending());
  EXPECT_EQ(screen.store(), shown);
  EXPECT_TRUE(windowShows(window_, shown.data()));
}

TEST_P(WindowScreenTest, AfterAResizeTheWholeFrameIsDrawnAtTheNewScale) {
  WindowScreen screen(window_);
  const Frame frame = patternFrame(5);
  const PixelRect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  screen.copyChanged({frame.data(), {&whole, 1}});
  screen.flush();
  SDL_SetWindowSize(window_, 1300, 1000);
  // No frame is passed here, so the picture has to come from the copy the screen took before the
  // resize.
  screen.redrawAll();
  screen.flush();
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // Without the new size the comparison below would only prove the old scale again.
  ASSERT_EQ(width, 1300);
  EXPECT_TRUE(windowShows(window_, frame.data()));
}

// 1300x1000 holds a doubled 640x480 picture with 20 columns and 40 rows to spare, so the black
// border is checked too.
INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowScreenTest,
                         testing::Values(SDL_Point{640, 480}, SDL_Point{1300, 1000},
                                         SDL_Point{1920, 1080}),
                         [](const testing::TestParamInfo<SDL_Point>& sizeInfo) {
                           return std::to_string(sizeInfo.param.x) + "x" +
                                  std::to_string(sizeInfo.param.y);
                         });

}  // namespace
}  // namespace talvex
