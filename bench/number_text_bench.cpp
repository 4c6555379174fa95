// The number text of a tick: the running total through its picture, and the free format.
#include <benchmark/benchmark.h>

#include "numbers/number_text.h"

namespace talvex {
namespace {

void BM_FormatPictureOfTheRunningTotal(benchmark::State& state) {
  double total = 4.3e12;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatPicture("$#,###,###,###,###.##", total));
    total += 1684.740866445456;  // one tick of the default deficit
  }
}
BENCHMARK(BM_FormatPictureOfTheRunningTotal);

void BM_FormatPictureOfTheBurden(benchmark::State& state) {
  float burden = 38312.57f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatPicture("$##,###.##", burden));
    burden += 0.01f;
  }
}
BENCHMARK(BM_FormatPictureOfTheBurden);

void BM_FormatNumberOfASingle(benchmark::State& state) {
  float value = 112492216.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatNumber(value));
    value += 8.0f;
  }
}
BENCHMARK(BM_FormatNumberOfASingle);

void BM_ParseNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parseNumber("4217332692117"));
}
BENCHMARK(BM_ParseNumber);

}  // namespace
}  // namespace talvex
