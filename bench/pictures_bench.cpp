// The pictures drawn at start-up and on every main-screen build, and the marker of every tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "display/text_output.h"
#include "pictures/debt_chart.h"
#include "pictures/digit_sprites.h"
#include "pictures/vehicle_sprites.h"
#include "platform/virtual/virtual_platform.h"
#include "state/program.h"

namespace talvex {
namespace {

struct BenchProgram {
  BenchProgram() {
    selectGraphicsMode(program.display);
    setColor(program.display, 10);
  }
  VirtualPlatform platform;
  Program program{platform};
};

// Start-up draws six vehicles on the visible screen and captures them.
void BM_MakeVehicleSprites(benchmark::State& state) {
  const auto bench = std::make_unique<BenchProgram>();
  for (auto _ : state) {
    makeVehicleSprites(bench->program);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MakeVehicleSprites);

// Every return to the main screen draws the whole chart.
void BM_DrawDebtChart(benchmark::State& state) {
  const auto bench = std::make_unique<BenchProgram>();
  makeDigitSprites(bench->program);
  for (auto _ : state) {
    drawDebtChart(bench->program);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawDebtChart);

// One blink, on then off: two ticks' worth of marker.
void BM_ChartMarkerBlink(benchmark::State& state) {
  const auto bench = std::make_unique<BenchProgram>();
  bench->program.figures.debtAtYearStart = 4217332692117.0;
  bench->program.figures.debtNow = 4417332692117.0;
  for (auto _ : state) {
    chartMarkerOn(bench->program);
    chartMarkerOff(bench->program);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChartMarkerBlink);

}  // namespace
}  // namespace talvex
