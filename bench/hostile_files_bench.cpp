// Reading the pager's file and the data file when they are huge: the cost must not grow with the
// file. Each benchmark reports the process's peak resident memory so far (peak_rss_kib) beside
// its time; with a 1 GiB sparse file both stay near those of a normal file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/virtual/virtual_platform.h"
#include "screens/text_pager.h"
#include "state/data_file.h"

namespace talvex {
namespace {

constexpr long long GIBIBYTE = 1LL << 30;

// A folder of its own under the temporary folder, the current directory while it lives.
class BenchFolder {
 public:
  BenchFolder() : previous_(std::filesystem::current_path()) {
    path_ = std::filesystem::temp_directory_path() / ("talvex-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~BenchFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

 private:
  std::filesystem::path previous_, path_;
};

// start, then NULs up to size bytes; sparse, so it costs no disk.
void writeFile(const char* name, const std::string& start, long long size) {
  std::ofstream(name, std::ios::binary) << start;
  if (size > static_cast<long long>(start.size()) && ::truncate(name, size) != 0) {
    std::perror(name);
  }
}

void reportPeakMemory(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}

std::string someLines(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "A line of the kind the pager shows.\r\n";
  return text;
}

// Argument: 0 for a normal 60-line file, 1 for 60 lines followed by a 1 GiB sparse tail, 2 for a
// 1 GiB sparse file of NULs alone (one endless line).
void BM_PagerReadsItsFile(benchmark::State& state) {
  BenchFolder folder;
  const long long tail = state.range(0) == 0 ? 0 : GIBIBYTE;
  writeFile(PORK_PAGER.fileName, state.range(0) == 2 ? "" : someLines(60), tail);
  VirtualPlatform platform;
  Program program(platform);
  program.display.recovery.installed = true;
  for (auto _ : state) {
    PagerRun run;
    readPagerFile(program, PORK_PAGER, run);
    benchmark::DoNotOptimize(run.lines.data());
  }
  reportPeakMemory(state);
}
BENCHMARK(BM_PagerReadsItsFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Argument: 0 for the saved record alone, 1 for the record before a 1 GiB sparse tail, 2 for a
// 1 GiB sparse file of NULs alone.
void BM_DataFileIsRead(benchmark::State& state) {
  BenchFolder folder;
  const long long tail = state.range(0) == 0 ? 0 : GIBIBYTE;
  writeFile(DATA_FILE_NAME,
            state.range(0) == 2 ? "" : "483000000000,4217332692117,1.124922E+08\r\n", tail);
  VirtualPlatform platform;
  Program program(platform);
  program.display.recovery.installed = true;
  for (auto _ : state) {
    readDataFile(program);
    benchmark::DoNotOptimize(program.figures.deficit);
  }
  reportPeakMemory(state);
}
BENCHMARK(BM_DataFileIsRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvex
