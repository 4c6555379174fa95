#!/usr/bin/env bash
# The real program in a real window, driven by real key events, must show what the simulator
# draws for the same moment: the main screen a few seconds after start, then the help menu
# after H; and Q must end it with exit status 0.
#
# Usage: window_matches_simulator.sh TALVEX TALVEX_SIM
#
# Real time cannot be matched to the tick: the program's start-up takes however long it takes,
# and the moment of a screenshot or a key falls anywhere within a few hundred milliseconds. So
# the simulator is run not once but for a grid of start times and moments around the real
# ones. Every pixel that differs anywhere in that grid depends on the exact tick (the two
# running figures, the chart marker's blink, how many cars are in the frame) and is left out;
# every other pixel (titles, panels, frames, chart, the help menu) must match exactly. A guard
# fails the test if the left-out part grows beyond a small share of the screen, so that it
# cannot pass by ignoring everything.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 TALVEX TALVEX_SIM" >&2
  exit 2
fi
talvex=$(readlink -f "$1")
sim=$(readlink -f "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)

MAIN_SHOT_AFTER=4.0      # seconds from launch to the main screen's screenshot, then H
HELP_SHOT_AFTER=1.0      # seconds from H to the help menu's screenshot
LARGEST_MASK=0.10        # share of the screen that may depend on the tick
# The simulated moments of H: the real one lies between MAIN_SHOT_AFTER minus the start-up time
# (up to about a second and a half) and MAIN_SHOT_AFTER plus the screenshot's own time.
SIM_WAITS="2.25 2.5 2.75 3.0 3.25 3.5 3.75 4.0 4.25 4.5"
# Where the program's clock started, after the launch; a slower build (the sanitized one) takes
# longer to get there and names a wider span.
SIM_START_OFFSETS=${TALVEX_E2E_START_OFFSETS:-"0 0.4 0.8 1.2"}

# shellcheck source=../../scripts/xvfb_display.sh
. "$root/scripts/xvfb_display.sh"
require_tools Xvfb xdpyinfo xdotool xwininfo import convert compare
work=$(mktemp -d)
pid=
fail() {
  local keep
  keep=$(mktemp -d "${TMPDIR:-/tmp}/talvex-e2e-failure.XXXXXX")
  cp -r "$work"/. "$keep"/
  echo "FAILED: $*" >&2
  echo "the screenshots, simulator shots and masks are kept in $keep" >&2
  exit 1
}
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  stop_xvfb
  [ -n "${KEEP_WORK:-}" ] && echo "work folder kept: $work" || rm -rf "$work"
}
trap cleanup EXIT

prepare_folder() {
  mkdir -p "$1"
  local text
  for text in pork.txt 'S&L.txt'; do
    [ -f "$root/data/$text" ] && cp "$root/data/$text" "$1/"
  done
  return 0
}

# The 640 x 480 picture inside a window screenshot: the scale and the centring follow the
# window's size, as the program lays the surface out.
surface_of_window() {  # WINDOW_ID OUTPUT
  local geometry width height scale left top
  geometry=$(xwininfo -id "$1")
  width=$(awk '/^ *Width:/ {print $2}' <<<"$geometry")
  height=$(awk '/^ *Height:/ {print $2}' <<<"$geometry")
  scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
  [ "$scale" -ge 1 ] || scale=1
  left=$(( (width - 640 * scale) / 2 ))
  top=$(( (height - 480 * scale) / 2 ))
  import -window "$1" "$work/raw.png" || return 1
  convert "$work/raw.png" -crop "$((640 * scale))x$((480 * scale))+${left}+${top}" +repage \
    -sample 640x480 -type TrueColor "PNG24:$2"
}

differing_pixels() {  # A B [DIFFERENCE-IMAGE]
  local count
  count=$(compare -metric AE "$1" "$2" "${3:-null:}" 2>&1 >/dev/null)
  echo "${count%% *}"
}

# White wherever any of the shots differs from the first.
union_mask() {  # OUTPUT SHOT...
  local output=$1 reference=$2 shot
  shift 2
  convert "$reference" -fill black -colorize 100 "PNG24:$output"
  for shot in "$@"; do
    compare -metric AE "$reference" "$shot" -compose Src -highlight-color white \
      -lowlight-color black "PNG24:$work/one_mask.png" 2>/dev/null
    convert "$output" "$work/one_mask.png" -compose Lighten -composite "PNG24:$output"
  done
}

without_mask() {  # IMAGE MASK OUTPUT
  convert "$1" \( "$2" -negate \) -compose Multiply -composite "PNG24:$3"
}

compare_outside_mask() {  # NAME REAL SIMULATED MASK
  local name=$1 share wrong
  share=$(convert "$4" -colorspace Gray -format "%[fx:mean]" info:)
  echo "$name: $(awk -v s="$share" 'BEGIN {printf "%.2f", 100 * s}')% of the screen depends on the tick"
  awk -v s="$share" -v m="$LARGEST_MASK" 'BEGIN {exit !(s <= m)}' ||
    fail "$name: the tick-dependent part covers more than $LARGEST_MASK of the screen"
  without_mask "$2" "$4" "$work/${name}_real_masked.png"
  without_mask "$3" "$4" "$work/${name}_sim_masked.png"
  wrong=$(differing_pixels "$work/${name}_real_masked.png" "$work/${name}_sim_masked.png" \
    "$work/${name}_difference.png")
  [ "$wrong" = 0 ] || fail "$name: $wrong pixels of the window differ from the simulator"
  echo "$name: the window matches the simulator outside the tick-dependent part"
}

start_xvfb 1280x1024x24 || fail "Xvfb did not start"

# --- the real program ------------------------------------------------------------------------
prepare_folder "$work/real"
launch_epoch=$(date +%s.%N)
(cd "$work/real" && exec "$talvex") >"$work/talvex.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
[ -n "$window" ] || fail "no TALVEX window appeared within 20 seconds"
xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"

sleep_until() {  # SECONDS-AFTER-LAUNCH
  local now
  now=$(date +%s.%N)
  sleep "$(awk -v t="$1" -v l="$launch_epoch" -v n="$now" 'BEGIN {d = l + t - n; print (d > 0 ? d : 0)}')"
}
sleep_until "$MAIN_SHOT_AFTER"
surface_of_window "$window" "$work/main_real.png" || fail "no screenshot of the main screen"
xdotool key --clearmodifiers h
sleep "$HELP_SHOT_AFTER"
surface_of_window "$window" "$work/help_real.png" || fail "no screenshot of the help menu"
xdotool key --clearmodifiers q

for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the program was still running 10 seconds after Q"
fi
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status after Q: $(cat "$work/talvex.log")"
echo "Q ended the program with exit status 0"

# --- the simulator on the grid of moments ----------------------------------------------------
main_shots=()
help_shots=()
for offset in $SIM_START_OFFSETS; do
  start=$(awk -v l="$launch_epoch" -v o="$offset" 'BEGIN {printf "%.2f", l + o}')
  date_text=$(date -d "@$start" +%m-%d-%Y)
  time_text=$(date -d "@$start" +%H:%M:%S.%2N)
  for wait_seconds in $SIM_WAITS; do
    run="$work/sim_${offset}_${wait_seconds}"
    prepare_folder "$run"
    printf 'wait %s\nshot %s\ntype h\nwait %s\nshot %s\ntype q\n' "$wait_seconds" \
      "$run/main.png" "$HELP_SHOT_AFTER" "$run/help.png" >"$run/script"
    "$sim" --dir "$run" --date "$date_text" --time "$time_text" "$run/script" >"$run/log" 2>&1 ||
      fail "the simulator failed: $(cat "$run/log")"
    main_shots+=("$run/main.png")
    help_shots+=("$run/help.png")
  done
done
reference=$(( ${#main_shots[@]} / 2 ))

union_mask "$work/main_mask.png" "${main_shots[@]}"
union_mask "$work/help_mask.png" "${help_shots[@]}"
compare_outside_mask main "$work/main_real.png" "${main_shots[$reference]}" "$work/main_mask.png"
compare_outside_mask help "$work/help_real.png" "${help_shots[$reference]}" "$work/help_mask.png"
