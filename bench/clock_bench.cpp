// The main loop's costs: one tick's work, building the main screen, start-up.
#include <benchmark/benchmark.h>

#include "clock/main_screen.h"
#include "clock/place_car.h"
#include "clock/start_up.h"
#include "pictures/debt_chart.h"
#include "pictures/screen_parts.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

void useDefaults(Program& program) {
  program.display.recovery.installed = true;
  program.figures.deficit = DEFAULT_DEFICIT;
  program.figures.baseDebt() = DEFAULT_BASE_DEBT;
  program.figures.taxpayers = DEFAULT_TAXPAYERS;
}

// Everything a tick does between its wait and its key: the new total, its two prints, the
// marker and an automobile (placed on every tick here, the costliest case).
void BM_TickWork(benchmark::State& state) {
  VirtualPlatform platform;
  Program program(platform);
  startUp(program);
  useDefaults(program);
  buildMainScreen(program);
  DebtFigures& figures = program.figures;
  for (auto _ : state) {
    figures.debtNow += figures.increment();
    showFigures(program);
    if (figures.markerShown != 0) {
      chartMarkerOff(program);
    } else {
      chartMarkerOn(program);
    }
    placeCar(program);
    figures.key.clear();
    program.display.surface.changed.clear();
  }
}
BENCHMARK(BM_TickWork);

void BM_BuildMainScreen(benchmark::State& state) {
  VirtualPlatform platform;
  Program program(platform);
  startUp(program);
  for (auto _ : state) {
    useDefaults(program);
    buildMainScreen(program);
    program.display.surface.changed.clear();
  }
}
BENCHMARK(BM_BuildMainScreen);

void BM_StartUp(benchmark::State& state) {
  VirtualPlatform platform;
  Program program(platform);
  for (auto _ : state) {
    startUp(program);
    program.display.surface.changed.clear();
  }
}
BENCHMARK(BM_StartUp);

}  // namespace
}  // namespace talvex
