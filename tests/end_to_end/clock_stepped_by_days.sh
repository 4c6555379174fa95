#!/usr/bin/env bash
# The real program in a real window while the machine's clock is stepped by a whole day, forward
# and then back (libfaketime, its offset changed while the program runs): each time the running
# total must show the figures of the new date within a few seconds, not stay a day off until a
# command rebuilds the screen. The time of day is the same before and after such a step, so only
# the date can tell.
#
# Usage: clock_stepped_by_days.sh TALVEX TALVEX_SIM
#
# What is compared: the first seven characters of the total ("$4,733,"), its trillions and
# billions. A day of the built-in deficit is some 1.3 billion dollars, so they always differ
# between two days, while within the few seconds by which real time cannot be matched to the
# simulator they almost never move; the simulator is run at a few moments around each screenshot
# to cover even that.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs "$@"

STEP_AFTER=3.0      # seconds from launch to the first step, well inside the first car frame
SETTLE_SECONDS=2.5  # libfaketime reads its offset again each second; the next tick catches up
SIM_OFFSETS="-3 -1 1"  # seconds around a screenshot where the simulator is run
# The total's first seven characters: row 6 from column 7, in the 640 x 480 picture.
TOTAL_HEAD_CROP=56x16+48+80

# shellcheck source=lib/real_program.sh
. "$root/tests/end_to_end/lib/real_program.sh"
require_tools Xvfb xdpyinfo xdotool xwininfo import convert compare faketime
# libfaketime is a preload, and a preload under AddressSanitizer can hang the program for ever:
# the sanitizer's allocator reads the clock while it holds its lock, libfaketime's first call
# looks up the real clock and allocates. Whether it hangs depends on the binary's layout (the
# build folder's path is in it) and the core count. A sanitized program is therefore not run
# here; the unsanitized build runs this test, and the catch-up after a step of the clock is unit
# tested on a fake clock in every build (tests/clock/catch_up_test.cpp).
if nm -D "$talvex" 2>/dev/null | grep -c ' __asan_init$' >/dev/null; then
  echo "SKIPPED: $talvex is built with AddressSanitizer, under which libfaketime's preload can" \
    "hang; the unsanitized build runs this test"
  exit 77
fi
faketime_library=$(find /usr/lib -path '*/faketime/libfaketime.so.1' 2>/dev/null | head -n 1)
if [ -z "$faketime_library" ]; then
  echo "SKIPPED: libfaketime.so.1 is not installed (scripts/install-deps.sh test installs it)"
  exit 77
fi

start_work
fail() { keep_work_and_fail "$@"; }

# The total's head in a window screenshot, at the scale and centring the window lays out.
total_head_of_window() {  # OUTPUT
  local geometry width height scale left top
  geometry=$(xwininfo -id "$window")
  width=$(awk '/^ *Width:/ {print $2}' <<<"$geometry")
  height=$(awk '/^ *Height:/ {print $2}' <<<"$geometry")
  scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
  [ "$scale" -ge 1 ] || scale=1
  left=$(( (width - 640 * scale) / 2 ))
  top=$(( (height - 480 * scale) / 2 ))
  import -window "$window" "$work/raw.png" || return 1
  convert "$work/raw.png" -crop "$((640 * scale))x$((480 * scale))+${left}+${top}" +repage \
    -sample 640x480 -crop "$TOTAL_HEAD_CROP" +repage -type TrueColor "PNG24:$1"
}

# Whether the simulator, started SECONDS_AFTER_EPOCH around EPOCH (plus DAYS), shows the same
# head of the total as IMAGE two seconds later, at any of the moments of SIM_OFFSETS.
simulator_shows() {  # IMAGE EPOCH DAYS
  local image=$1 epoch=$2 days=$3 offset start run
  for offset in $SIM_OFFSETS; do
    start=$(awk -v e="$epoch" -v o="$offset" -v d="$days" 'BEGIN {printf "%.2f", e + o - 2 + d * 86400}')
    run="$work/sim_${days}_${epoch}_${offset}"
    prepare_folder "$run"
    printf 'wait 2\nshot %s\n' "$run/shot.png" >"$run/script"
    "$sim" --dir "$run" --date "$(date -d "@$start" +%m-%d-%Y)" \
      --time "$(date -d "@$start" +%H:%M:%S.%2N)" "$run/script" >"$run/log" 2>&1 ||
      fail "the simulator failed: $(cat "$run/log")"
    convert "$run/shot.png" -crop "$TOTAL_HEAD_CROP" +repage -type TrueColor "PNG24:$run/head.png"
    [ "$(compare -metric AE "$image" "$run/head.png" null: 2>&1)" = 0 ] && return 0
  done
  return 1
}

start_xvfb 1280x1024x24 || fail "Xvfb did not start"

prepare_folder "$work/real"
offset_file=$work/clock-offset
echo "+0" >"$offset_file"
launch_epoch=$(date +%s.%N)
# Only the program's wall clock is faked; its timers (the monotonic clock) stay real.
(cd "$work/real" &&
  LD_PRELOAD=$faketime_library FAKETIME_TIMESTAMP_FILE=$offset_file FAKETIME_CACHE_DURATION=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 exec "$talvex") \
  >"$work/talvex.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
[ -n "$window" ] || fail "no TALVEX window appeared within 20 seconds: $(cat "$work/talvex.log")"

sleep "$(awk -v t="$STEP_AFTER" -v l="$launch_epoch" -v n="$(date +%s.%N)" \
  'BEGIN {d = l + t - n; print (d > 0 ? d : 0)}')"

# --- a day forward, then back ------------------------------------------------------------------
step() {  # NAME OFFSET DAYS_SHOWN
  echo "$2" >"$offset_file"
  sleep "$SETTLE_SECONDS"
  total_head_of_window "$work/$1.png" || fail "$1: no screenshot"
  local epoch
  epoch=$(date +%s.%N)
  kill -0 "$pid" 2>/dev/null || fail "$1: the program ended: $(cat "$work/talvex.log")"
  simulator_shows "$work/$1.png" "$epoch" "$3" ||
    fail "$1: the total does not show the figures of the date $3 day(s) from today"
  local other=$(( 1 - $3 ))
  if simulator_shows "$work/$1.png" "$epoch" "$other"; then
    fail "$1: the total shows the figures of the date $other day(s) from today"
  fi
  echo "$1: the total shows the figures of the new date"
}
step day_forward "+1d" 1
step day_back "+0" 0

xdotool key --window "$window" q
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program was still running 10 seconds after Q"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/talvex.log")"
