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

# The simulator's peak memory (GNU time reads it from the kernel), over a day of commands and
# over the same day followed by DAYS - 1 more days of the running clock: the script is the same
# size, so any difference is the program's.
if ! [ -x /usr/bin/time ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends time >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for text in pork.txt 'S&L.txt'; do cp "data/$text" "$work/"; done
cycle() {
  # Each figure is typed on its own: the keyboard buffer holds 15 waiting keys.
  printf 'wait 30\ntype U\nwait 2\ntype 4217332692117\nkey Enter\nwait 0.5\ntype 483000000000\n'
  printf 'key Enter\nwait 0.25\ntype 112492216\nkey Enter\nwait 0.25\ntype Y\nkey Enter\nwait 90\n'
  printf 'type P\nwait 2\n'
  printf 'type  \nwait 2\ntype B\nwait 2\ntype R\nwait 60\ntype S\nwait 2\ntype S\nwait 2\n'
  printf 'type R\nwait 60\ntype T\nwait 90\ntype x\nwait 90\ntype B\nwait 10\ntype B\nwait 10\n'
  printf 'type x\nwait 60\ntype H\nwait 2\ntype x\nwait 58\ntype M\nwait 2\ntype T\nwait 88\n'
  printf 'type x\nwait 50\nkey Down\nwait 399\n'
}
peak_kb() {  # SCRIPT: the simulator's peak resident memory on it, in kB
  /usr/bin/time -f %M -o "$work/peak" "$build/talvex-sim" --dir "$work" "$1" >/dev/null
  cat "$work/peak"
}
for _ in $(seq 72); do cycle; done >"$work/day.txt"
{ cat "$work/day.txt"; echo "wait $(( (days - 1) * 86400 ))"; } >"$work/days.txt"
one=$(peak_kb "$work/day.txt")
many=$(peak_kb "$work/days.txt")
echo "talvex-sim peak memory: ${one} kB after 1 day, ${many} kB after $days day(s)"
if [ "$many" -gt $(( one + 256 )) ]; then
  echo "FAILED: memory grew by $(( many - one )) kB" >&2
  exit 1
fi
# A type line of three million characters costs memory in proportion to its text.
{ printf 'type '; head -c 3000000 /dev/zero | tr '\0' 'x'; printf '\nwait 1\n'; } >"$work/long.txt"
echo "talvex-sim with a type line of 3,000,000 characters: peak $(peak_kb "$work/long.txt") kB"
