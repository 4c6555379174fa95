#!/usr/bin/env bash
# Runs TALVEX under Xvfb at 1920 x 1080 for a while in a temporary folder, in a window and then
# full screen (both at scale 2), and prints for each its average CPU use (% of one core) over
# that time, after start-up, beside the X server's own over the same time (the user pays for
# both), and its peak memory; then, watched through strace for as long again, how often it
# wakes and how many system calls it makes a second.
# Usage: scripts/measure_cpu.sh [TALVEX [SECONDS [window|fullscreen|both]]]
#   (default: a Release build, 60 seconds, both)
# The main screen runs alone for about 40 seconds, then the homes scene comes in: SECONDS of 15
# measure the main screen alone (both watches end by then), 60 the two together.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
seconds=${2:-60}
modes=${3:-both}
[ "$modes" = both ] && modes="window fullscreen"
settle_seconds=3  # start-up draws the sprites and the screen; the idle clock is what counts

if [ -z "$program" ]; then
  "$root/scripts/install-deps.sh" test
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF \
    -DTALVEX_BENCH=OFF >/dev/null
  cmake --build "$root/build/release" -j "$(nproc)" --target talvex >/dev/null
  program=$root/build/release/talvex
fi
program=$(readlink -f "$program")
if ! command -v strace >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing strace, to count wake-ups and system calls"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    strace >/dev/null
fi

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
for text in pork.txt 'S&L.txt'; do
  [ -f "$root/data/$text" ] && cp "$root/data/$text" "$folder/"
done
# CPU time in nanoseconds, summed over the process's threads: the scheduler's own count, finer
# than the clock ticks of /proc/PID/stat, which at these loads are a handful a minute.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum}'; }

measure() {  # window|fullscreen
  local args=() start_cpu server_start end_cpu server_end start_ns end_ns peak_kb trace
  local threads trace_start_ns trace_ns
  [ "$1" = fullscreen ] && args=(--fullscreen)
  start_xvfb 1920x1080x24
  (cd "$folder" && exec "$program" "${args[@]}") &
  pid=$!
  sleep "$settle_seconds"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "talvex ended during start-up" >&2
    exit 1
  fi
  start_cpu=$(cpu_ns "$pid")
  server_start=$(cpu_ns "$XVFB_PID")
  start_ns=$(date +%s%N)
  sleep "$seconds"
  end_cpu=$(cpu_ns "$pid")
  server_end=$(cpu_ns "$XVFB_PID")
  end_ns=$(date +%s%N)
  peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")

  # Second, apart from the first: being traced costs the program CPU time of its own.
  trace=$folder/strace.log
  threads=$(ls "/proc/$pid/task" | paste -sd,)
  trace_start_ns=$(date +%s%N)
  timeout -s INT "$seconds" strace -f -qq -o "$trace" -p "$threads" 2>/dev/null || true
  trace_ns=$(($(date +%s%N) - trace_start_ns))
  kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  pid=
  stop_xvfb

  echo "--- $1 at 1920 x 1080"
  awk -v used=$((end_cpu - start_cpu)) -v server=$((server_end - server_start)) \
      -v ns=$((end_ns - start_ns)) -v peak="$peak_kb" 'BEGIN {
    printf "average CPU: %.3f %% of one core over %.1f s (after %d s of start-up)\n",
           100 * used / ns, ns / 1e9, '"$settle_seconds"'
    printf "X server (Xvfb) CPU: %.3f %% of one core over the same time\n", 100 * server / ns
    printf "together: %.3f %% of one core\n", 100 * (used + server) / ns
    printf "peak memory: %.1f MB (VmHWM %d kB)\n", peak / 1024, peak
  }'
  # A wake-up: the end of a sleep, that is of a wait with a timeout (poll and its kin, or a sleep
  # call). A poll without a timeout (-1) is the X library making sure it may send a request, or
  # awaiting a reply: it returns at once and is counted apart. Event reads: reads from the window
  # system's socket (recvmsg), most of them finding nothing.
  awk -v ns="$trace_ns" '
    { sub(/^[0-9]+ +/, "") }                      # the thread id that -f puts first
    /^(\+\+\+|---)/ || /resumed>/ { next }       # exits, signals, the second half of split calls
    { calls++ }
    /^(poll|ppoll)\(/ {
      if ($0 ~ /\], [0-9]+, (-1|NULL)[,)]/) replies++
      else if ($0 !~ /\], [0-9]+, (0|\{tv_sec=0, tv_nsec=0\})[,)]/) wakes++
    }
    /^(select|pselect6|epoll_wait|epoll_pwait|nanosleep|clock_nanosleep)\(/ { wakes++ }
    /^recvmsg\(/ { reads++ }
    END {
      s = ns / 1e9
      if (s <= 0 || calls == 0) { print "wake-ups and system calls: not measured (strace saw nothing)"; exit }
      printf "wake-ups: %.1f a second, over %.1f s (besides %.1f polls a second without a timeout)\n", wakes / s, s, replies / s
      printf "system calls: %.1f a second, of which %.1f read the window system\047s events\n", calls / s, reads / s
    }' "$trace"
}

for mode in $modes; do
  measure "$mode"
done
