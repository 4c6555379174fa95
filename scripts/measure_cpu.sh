#!/usr/bin/env bash
# What the window costs on each screen, beside the least an X11 program can do, in one run:
# TALVEX under Xvfb in a 1280 x 1024 desktop on its main screen and on each screen that waits for
# a key (help menu, background page, pager, dialog prompt), full screen at 1280 x 1024 and at
# 3840 x 2160, and the native floor (bench/floor/x11_floor.c: three small rectangles nine times a
# second in a 1280 x 960 window through MIT-SHM, each frame ended with XFlush). The subjects take
# turns, PASSES times over, each for SECONDS after it has settled, on cores of their own
# (BENCH_CORES, default the machine's last two: the program on the first, its X server on the
# second).
#
# CPU: the scheduler's run time of every thread (/proc/PID/task/*/schedstat), of the program and
# of its X server, in % of one core. Wake-ups: the voluntary context switches of the program's
# threads a second (each is a sleep that ended). Also the program's peak memory.
#
# Prints the window's rows of the bench table (markdown) on stdout, each pass on stderr.
# Usage: scripts/measure_cpu.sh [TALVEX [SECONDS [PASSES]]]   (default: a Release build, 10, 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
seconds=${2:-10}
passes=${3:-3}
settle_seconds=5    # start-up: the sprites, the screen, the resting pointer hidden at 3 s
screen_seconds=1.5  # from a screen's key to its measuring: the screen drawn in full
last=$(($(nproc) - 1))
cores=${BENCH_CORES:-$((last > 0 ? last - 1 : 0)),$last}
# The program on the first core, its X server on the second, for TALVEX and the floor alike:
# left to the scheduler, the two sometimes shared a core, where a frame costs less, and whether
# they did changed from pass to pass (the floor alone read 0.11 to 0.19 %).
program_core=${cores%%,*}
server_core=${cores##*,}

if [ -z "$program" ]; then
  "$root/scripts/install-deps.sh" test
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF \
    -DTALVEX_BENCH=OFF >/dev/null
  cmake --build "$root/build/release" -j 4 --target talvex >/dev/null
  program=$root/build/release/talvex
fi
program=$(readlink -f "$program")
floor=$root/build/bench-floor/x11_floor
mkdir -p "$(dirname "$floor")"
cc -O2 -Wall -Wextra -Werror -o "$floor" "$root/bench/floor/x11_floor.c" -lXext -lX11

# shellcheck source=scripts/xvfb_display.sh
. "$root/scripts/xvfb_display.sh"
require_tools Xvfb xdpyinfo xdotool taskset
folder=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$folder"
}
trap cleanup EXIT
for text in pork.txt 'S&L.txt'; do
  [ -f "$root/data/$text" ] && cp "$root/data/$text" "$folder/"
done

# Run time in nanoseconds and voluntary switches, summed over a process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%d", sum}'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches:/ {sum += $2} END {printf "%d", sum}'
}

# The subjects: name, X screen, how it starts (floor, window or fullscreen) and the key that
# brings its screen (- for none).
SUBJECTS=(
  "floor|1280x1024x24|floor|-"
  "main|1280x1024x24|window|-"
  "help|1280x1024x24|window|h"
  "background|1280x1024x24|window|b"
  "pager|1280x1024x24|window|p"
  "dialog|1280x1024x24|window|u"
  "full1280|1280x1024x24|fullscreen|-"
  "full4k|3840x2160x24|fullscreen|-"
)
declare -A program_ns server_ns wakes span_ns peak_kb

measure() {  # NAME SCREEN HOW KEY
  local name=$1 screen=$2 how=$3 key=$4 window cpu0 srv0 sw0 t0 cpu1 srv1 sw1 t1 peak
  start_xvfb "$screen"
  taskset -a -p -c "$server_core" "$XVFB_PID" >/dev/null
  case "$how" in
    floor) taskset -c "$program_core" "$floor" & ;;
    window) (cd "$folder" && exec taskset -c "$program_core" "$program") & ;;
    fullscreen) (cd "$folder" && exec taskset -c "$program_core" "$program" --fullscreen) & ;;
  esac
  pid=$!
  sleep "$settle_seconds"
  if [ "$key" != - ]; then
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
    xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$key"
    sleep "$screen_seconds"
  fi
  kill -0 "$pid" 2>/dev/null || { echo "$name: the program ended during start-up" >&2; exit 1; }
  cpu0=$(cpu_ns "$pid"); srv0=$(cpu_ns "$XVFB_PID"); sw0=$(switches "$pid"); t0=$(date +%s%N)
  sleep "$seconds"
  cpu1=$(cpu_ns "$pid"); srv1=$(cpu_ns "$XVFB_PID"); sw1=$(switches "$pid"); t1=$(date +%s%N)
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  pid=
  stop_xvfb
  program_ns[$name]=$((${program_ns[$name]:-0} + cpu1 - cpu0))
  server_ns[$name]=$((${server_ns[$name]:-0} + srv1 - srv0))
  wakes[$name]=$((${wakes[$name]:-0} + sw1 - sw0))
  span_ns[$name]=$((${span_ns[$name]:-0} + t1 - t0))
  peak_kb[$name]=$peak
  awk -v n="$name" -v p=$((cpu1 - cpu0)) -v s=$((srv1 - srv0)) -v w=$((sw1 - sw0)) \
      -v t=$((t1 - t0)) 'BEGIN {
    printf "  %-11s program %.3f %%  X server %.3f %%  %.1f wake-ups/s\n", n, 100*p/t, 100*s/t, w*1e9/t
  }' >&2
}

for pass in $(seq 1 "$passes"); do
  echo "window, pass $pass of $passes (${seconds} s each, program on core $program_core, X server on $server_core)" >&2
  for subject in "${SUBJECTS[@]}"; do
    IFS='|' read -r name screen how key <<<"$subject"
    measure "$name" "$screen" "$how" "$key"
  done
done

# % of one core of NAME: program, server or both; wake-ups a second.
share() { awk -v a="$2" -v t="${span_ns[$1]}" 'BEGIN {printf "%.3f", 100 * a / t}'; }
both() { share "$1" $((${program_ns[$1]} + ${server_ns[$1]})); }
rate() { awk -v w="${wakes[$1]}" -v t="${span_ns[$1]}" 'BEGIN {printf "%.1f", w * 1e9 / t}'; }
met() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b ? "met" : "**not met**")}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2f" : "-"), a / b}'; }

floor_both=$(both floor)
main_both=$(both main)
echo "| window, main screen (program + Xvfb) | $main_both % ($(share main "${program_ns[main]}") + $(share main "${server_ns[main]}")), $(rate main) wake-ups/s | native floor (Xlib + MIT-SHM, XFlush): $floor_both %, $(rate floor) wake-ups/s | $(ratio "$main_both" "$floor_both") × (goal ≤ 1.1: $(met "$(ratio "$main_both" "$floor_both")" 1.1)) |"
for name in help background pager dialog; do
  echo "| window, $name waiting (program + Xvfb) | $(both $name) %, **$(rate $name) wake-ups/s** | main screen: $main_both %, $(rate main) wake-ups/s | goal ≤ 1 wake-up/s: $(met "$(rate $name)" 1) |"
done
full_both=$(both full1280)
k4_both=$(both full4k)
echo "| window, full screen 3840 × 2160, scale 4 (program + Xvfb) | $k4_both % ($(share full4k "${program_ns[full4k]}") + $(share full4k "${server_ns[full4k]}")) | full screen 1280 × 1024: $full_both % ($(share full1280 "${program_ns[full1280]}") + $(share full1280 "${server_ns[full1280]}")) | $(ratio "$k4_both" "$full_both") × (goal ≤ 1.2: $(met "$(ratio "$k4_both" "$full_both")" 1.2)) |"
echo "| window, peak memory | main $((peak_kb[main] / 1024)) MB, 4K $((peak_kb[full4k] / 1024)) MB | floor $((peak_kb[floor] / 1024)) MB | |"
