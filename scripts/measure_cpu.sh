#!/usr/bin/env bash
# Runs TALVEX under Xvfb for a while in a temporary folder and prints its average CPU use
# (% of one core) over that time, after start-up, and its peak memory.
# Usage: scripts/measure_cpu.sh [TALVEX [SECONDS]]   (default: a Release build, 60 seconds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
seconds=${2:-60}
settle_seconds=3  # start-up draws the sprites and the screen; the idle clock is what counts

if [ -z "$program" ]; then
  "$root/scripts/install-deps.sh" test
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF \
    -DTALVEX_BENCH=OFF >/dev/null
  cmake --build "$root/build/release" -j "$(nproc)" --target talvex >/dev/null
  program=$root/build/release/talvex
fi
program=$(readlink -f "$program")

# shellcheck source=scripts/xvfb_display.sh
. "$root/scripts/xvfb_display.sh"
folder=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  stop_xvfb
  rm -rf "$folder"
}
trap cleanup EXIT
start_xvfb

for text in pork.txt 'S&L.txt'; do
  [ -f "$root/data/$text" ] && cp "$root/data/$text" "$folder/"
done
(cd "$folder" && exec "$program") &
pid=$!
sleep "$settle_seconds"

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
if ! kill -0 "$pid" 2>/dev/null; then
  echo "talvex ended during start-up" >&2
  exit 1
fi
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")

awk -v ticks=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" \
    -v ns=$((end_ns - start_ns)) -v peak="$peak_kb" 'BEGIN {
  printf "average CPU: %.2f %% of one core over %.1f s (after %d s of start-up)\n",
         100 * ticks / hz / (ns / 1e9), ns / 1e9, '"$settle_seconds"'
  printf "peak memory: %.1f MB (VmHWM %d kB)\n", peak / 1024, peak
}'
