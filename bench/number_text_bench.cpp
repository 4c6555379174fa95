// The number text of a tick: the running total through its picture, and the free format.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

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

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// A number text of n characters, as a huge or hostile data file may hold one: the time grows
// with the text alone, and the reading adds nothing to the peak memory the text itself takes.
void BM_ParseNumberOfALongText(benchmark::State& state) {
  const auto digits = static_cast<std::size_t>(state.range(0));
  const std::string exponent = "e-" + std::to_string(digits - 5);
  std::string text;
  text.reserve(digits + exponent.size());  // one block: the peak before reading is the text
  text.append(digits, '0');
  text[0] = '1';
  text += exponent;
  const double peakBefore = peakResidentMegabytes();
  for (auto _ : state) benchmark::DoNotOptimize(parseNumber(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
  state.counters["peak_growth_MB"] = peakResidentMegabytes() - peakBefore;
}
BENCHMARK(BM_ParseNumberOfALongText)
    ->RangeMultiplier(16)
    ->Range(1 << 12, 20 << 20)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace talvex
