#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF >/dev/null
cmake --build build/bench -j "$(nproc)"
build/bench/bench/talvex_bench "$@"
if [ -x build/bench/bench/talvex_window_bench ]; then
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} build/bench/bench/talvex_window_bench "$@"
fi
