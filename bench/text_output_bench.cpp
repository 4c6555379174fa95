// The text work of one tick of the main screen, and the scroll that long pages cause.
#include <benchmark/benchmark.h>

#include "display/print_number.h"
#include "display/text_output.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

// The debt total as every tick prints it: its picture at row 6, column 7.
void BM_PrintRunningTotal(benchmark::State& state) {
  VirtualPlatform platform;
  Display display(platform);
  selectGraphicsMode(display);
  setColor(display, 14);
  double total = 4217332692117.0;
  for (auto _ : state) {
    setCursor(display, 6, 7);
    printPicture(display, "$#,###,###,###,###.##", total, false);
    total += 32123.47;
    display.surface.changed.clear();
  }
  benchmark::DoNotOptimize(display.surface.pixels.data());
}
BENCHMARK(BM_PrintRunningTotal);

// A full row of text ended on row 29, so every iteration scrolls rows 1-29.
void BM_PrintRowAndScroll(benchmark::State& state) {
  VirtualPlatform platform;
  Display display(platform);
  selectGraphicsMode(display);
  const std::string row(80, 'T');
  for (auto _ : state) {
    setCursor(display, 29, 1);
    printText(display, row, true);
    display.surface.changed.clear();
  }
  benchmark::DoNotOptimize(display.surface.pixels.data());
}
BENCHMARK(BM_PrintRowAndScroll);

}  // namespace
}  // namespace talvex
