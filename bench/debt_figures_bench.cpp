// computeFigures as the main screen runs it: date text, clock reading and the figures.
#include <benchmark/benchmark.h>

#include "platform/virtual/virtual_platform.h"
#include "state/debt_figures.h"

namespace talvex {
namespace {

void BM_ComputeFigures(benchmark::State& state) {
  VirtualPlatform platform;
  Display display(platform);
  display.recovery.installed = true;
  DebtFigures figures;
  for (auto _ : state) {
    figures.deficit = DEFAULT_DEFICIT;
    figures.baseDebt() = DEFAULT_BASE_DEBT;
    figures.taxpayers = DEFAULT_TAXPAYERS;
    computeFigures(display, figures);
    benchmark::DoNotOptimize(figures.debtNow);
  }
}
BENCHMARK(BM_ComputeFigures);

}  // namespace
}  // namespace talvex
