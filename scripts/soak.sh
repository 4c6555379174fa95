#!/usr/bin/env bash
# Runs the simulated clock for DAYS virtual days (default 7) with every command on a schedule,
# in an optimised build without sanitizers: every checkpoint's figures against the arithmetic,
# the heap in use at the end of the first and the last day, and the peak memory of a simulator
# run of one day and of DAYS days (which must not grow).
# Usage: scripts/soak.sh [DAYS]
set -euo pipefail
cd "$(dirname "$0")/.."
days=${1:-7}
scripts/install-deps.sh test
build=build/soak
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
  -DTALVEX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target talvex_tests talvex-sim

echo "=== $days virtual day(s) of the clock, checked every virtual second"
TALVEX_SOAK_DAYS=$days "$build/tests/talvex_tests" --gtest_filter='SoakDay.*' | grep -E '^soak:|OK|FAILED'

# The same commands through the simulator; the peak memory of the whole process, read from the
# kernel when it ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for text in pork.txt 'S&L.txt'; do cp "data/$text" "$work/"; done
cycle() {
  printf 'wait 30\ntype U\nwait 2\ntype 4217332692117\nkey Enter\ntype 483000000000\nkey Enter\n'
  printf 'type 112492216\nkey Enter\nwait 1\ntype Y\nkey Enter\nwait 90\ntype P\nwait 2\n'
  printf 'type  \nwait 2\ntype B\nwait 2\ntype R\nwait 60\ntype S\nwait 2\ntype S\nwait 2\n'
  printf 'type R\nwait 60\ntype T\nwait 90\ntype x\nwait 90\ntype B\nwait 10\ntype B\nwait 10\n'
  printf 'type x\nwait 60\ntype H\nwait 2\ntype x\nwait 58\ntype M\nwait 2\ntype T\nwait 88\n'
  printf 'type x\nwait 50\nkey Down\nwait 399\n'
}
peak_kb() {  # DAYS: the simulator's peak resident memory over that many days, in kB
  local script="$work/days$1.txt" cycles=$(( $1 * 72 ))
  for _ in $(seq "$cycles"); do cycle; done >"$script"
  echo "figures $work/figures$1.json" >>"$script"
  "$build/talvex-sim" --dir "$work" "$script" >/dev/null &
  local pid=$! peak=0 now
  while kill -0 "$pid" 2>/dev/null; do
    now=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$now" ] && peak=$now
    sleep 0.2
  done
  wait "$pid"
  echo "$peak"
}
one=$(peak_kb 1)
many=$(peak_kb "$days")
echo "talvex-sim peak memory: ${one} kB over 1 day, ${many} kB over $days day(s)"
if [ "$many" -gt $(( one + 1024 )) ]; then
  echo "FAILED: memory grew by $(( many - one )) kB" >&2
  exit 1
fi
# The type line: a line of three million characters must cost memory in proportion to it.
long="$work/long.txt"
{ printf 'type '; head -c 3000000 /dev/zero | tr '\0' 'x'; printf '\nwait 1\n'; } >"$long"
"$build/talvex-sim" --dir "$work" "$long" >/dev/null &
pid=$!; peak=0
while kill -0 "$pid" 2>/dev/null; do
  now=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$now" ] && peak=$now
  sleep 0.05
done
wait "$pid"
echo "talvex-sim with a type line of 3,000,000 characters: peak ${peak} kB"
