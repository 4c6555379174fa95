// Converting and presenting frames on the window: a whole frame (start-up, a screen change)
// and a tick's few small rectangles (the running clock), at the scales of common desktops.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/window/window_screen.h"

namespace talvex {
namespace {

// A window on SDL's offscreen driver (or the one SDL_VIDEODRIVER names) for the benchmark's life.
class BenchWindow {
 public:
  BenchWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window_ = SDL_CreateWindow("bench", 0, 0, width, height, 0);
  }
  ~BenchWindow() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* get() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
};

std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> patternFrame() {
  std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> frame{};
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>((i / 7 + i / 640) % 16);
  return frame;
}

void presentRects(benchmark::State& state, const std::vector<PixelRect>& rects) {
  const int scale = static_cast<int>(state.range(0));
  BenchWindow window(SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale);
  if (window.get() == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  WindowScreen screen(window.get());
  const auto frame = patternFrame();
  screen.flush();
  int64_t pixels = 0;
  for (const PixelRect& rect : rects) pixels += int64_t{rect.width} * rect.height;
  for (auto _ : state) {
    screen.copyChanged({frame.data(), rects});
    screen.flush();
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_PresentWholeFrame(benchmark::State& state) {
  presentRects(state, {{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}});
}
BENCHMARK(BM_PresentWholeFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// One tick of the main screen: the debt total, the per-taxpayer figure and the chart marker.
void BM_PresentTickRects(benchmark::State& state) {
  presentRects(state, {{136, 80, 168, 16}, {232, 112, 96, 16}, {560, 300, 6, 6}});
}
BENCHMARK(BM_PresentTickRects)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvex
