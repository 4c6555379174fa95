// Sprite blits at the sizes of the animation.
#include <benchmark/benchmark.h>

#include <memory>

#include "display/drawing.h"
#include "display/sprites.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

struct BenchDisplay {
  VirtualPlatform platform;
  Display display{platform};
};

// A vehicle: 73 x 23 pixels blitted by Xor, as every placed car is.
void BM_XorBlitOfAVehicle(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  drawBox(bench->display, 0, 0, 72, 22, 12, true);
  drawEllipse(bench->display, 15, 18, 4.0f, 8);
  SpriteBuffer vehicle(500);
  captureSprite(bench->display, 0, 0, 72, 22, vehicle);
  for (auto _ : state) {
    putSprite(bench->display, 300, 150, vehicle, PutAction::Xor);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 73 * 23);
}
BENCHMARK(BM_XorBlitOfAVehicle);

// The Earth picture: 100 x 100 by Xor.
void BM_XorBlitOfTheEarth(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  SpriteBuffer earth(2602);
  captureSprite(bench->display, 0, 0, 99, 99, earth);
  for (auto _ : state) {
    putSprite(bench->display, 270, 130, earth, PutAction::Xor);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_XorBlitOfTheEarth);

void BM_CaptureOfAVehicle(benchmark::State& state) {
  const auto bench = std::make_unique<BenchDisplay>();
  SpriteBuffer vehicle(500);
  for (auto _ : state) {
    captureSprite(bench->display, 0, 0, 72, 22, vehicle);
    benchmark::DoNotOptimize(vehicle.words.data());
  }
}
BENCHMARK(BM_CaptureOfAVehicle);

}  // namespace
}  // namespace talvex
