#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them, then measures what each screen costs beside its
# control in one run and prints the table (markdown): the window per screen with its X server
# against the native floor (scripts/measure_cpu.sh), the page per screen against a painting and
# an idle control page (scripts/measure_web.sh --table). Takes about 15 minutes.
# Usage: scripts/bench.sh [--screens | --no-screens] [Google Benchmark options]
#   --screens     only the table;  --no-screens  only the benchmarks
#   BENCH_SECONDS (default 10 for the window, twice that for the page), BENCH_PASSES (3),
#   BENCH_CORES   the two cores the measured programs are kept on (default the last two; the
#                 window on the first, its X server on the second)
set -euo pipefail
cd "$(dirname "$0")/.."
benchmarks=yes
screens=yes
case "${1:-}" in
  --screens) benchmarks=no; shift ;;
  --no-screens) screens=no; shift ;;
esac
scripts/install-deps.sh test
if [ "$benchmarks" = yes ]; then
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF >/dev/null
  cmake --build build/bench -j "$(nproc)"
  build/bench/bench/talvex_bench "$@"
  if [ -x build/bench/bench/talvex_window_bench ]; then
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} build/bench/bench/talvex_window_bench "$@"
  fi
fi
[ "$screens" = yes ] || exit 0

seconds=${BENCH_SECONDS:-10}
passes=${BENCH_PASSES:-3}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF \
  -DTALVEX_BENCH=OFF >/dev/null
cmake --build build/release -j 4 --target talvex >/dev/null
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
scripts/measure_cpu.sh build/release/talvex "$seconds" "$passes" >>"$rows"
scripts/measure_web.sh --table "$((seconds * 2))" "$passes" >>"$rows"
echo
echo "Each screen beside its control, $passes interleaved passes, on cores of their own;"
echo "CPU in % of one core from the scheduler's run time of every thread."
echo
echo "| screen | TALVEX | its control, same run | ratio |"
echo "|---|---|---|---|"
cat "$rows"
