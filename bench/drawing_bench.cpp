// The drawing primitives at the sizes the pictures use them.
#include <benchmark/benchmark.h>

#include <memory>

#include "display/drawing.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

struct BenchDisplay {
  VirtualPlatform platform;
  Display display{platform};
};

// The inside of the animation frame, cleared before each frame of cars.
void BM_FilledBoxOfTheAnimationFrame(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  int16_t colour = 0;
  for (auto _ : state) {
    drawBox(bench->display, 250, 55, 620, 300, colour, true);
    colour ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 371 * 246);
}
BENCHMARK(BM_FilledBoxOfTheAnimationFrame);

void BM_OutlineOfTheAnimationFrame(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  for (auto _ : state) {
    drawBox(bench->display, 250, 55, 620, 300, 15, false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OutlineOfTheAnimationFrame);

void BM_SlantedLine(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  for (auto _ : state) {
    drawLine(bench->display, 10, 400, 630, 150, 14);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SlantedLine);

// A wheel-sized circle and a flat ellipse like the rings of homes.
void BM_Circle(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  for (auto _ : state) {
    drawEllipse(bench->display, 320, 240, 6.0f, 8);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Circle);

void BM_FlatEllipseArc(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  for (auto _ : state) {
    drawEllipse(bench->display, 320, 240, 150.0f, 9,
                {.start = 6.28f, .end = 4.77f, .aspect = 0.18f});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlatEllipseArc);

// A closed region of 300 x 200 pixels, filled in two colours by turns so that every fill paints
// the whole region.
void BM_FloodFillOfA300By200Region(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  drawBox(bench->display, 100, 100, 401, 301, 1, false);
  int16_t paint = 2;
  for (auto _ : state) {
    floodFill(bench->display, 250, 200, paint, 1);
    paint ^= 1;  // 2, 3, 2, ...
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 300 * 200);
}
BENCHMARK(BM_FloodFillOfA300By200Region);

}  // namespace
}  // namespace talvex
