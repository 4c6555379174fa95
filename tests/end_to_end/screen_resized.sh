#!/usr/bin/env bash
# The screen changing its size under the window on a bare X server (no window manager), as a
# monitor change or a kiosk's mode change does: RandR on a nested X server (Xephyr) that can be
# resized. A window too large for the smaller screen shrinks to a whole scale inside it; in full
# screen (F11) the window covers the new screen and lays the picture out for it, pixel for pixel
# a frame of the simulator's (lib/frame_match.sh); back from full screen it stays inside.
#
# Usage: screen_resized.sh TALVEX TALVEX_SIM
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/frame_script.sh
. "$root/tests/end_to_end/lib/frame_script.sh" "$@"
SHOT_AFTER=5.0  # seconds from the launch to the screenshot of the smaller full screen

require_tools Xvfb Xephyr xdpyinfo xdotool xrandr import
work=$(mktemp -d)
pid=
xephyr_pid=
cleanup() {
  end_processes "$pid" "$xephyr_pid"
  stop_xvfb
  remove_work
}
trap cleanup EXIT

# The nested server, as a window on an Xvfb of its own, picks a free display itself.
start_xvfb 1600x1200x24 || fail "Xvfb did not start"
: >"$work/display"
Xephyr -displayfd 3 -screen 1280x1024 -resizeable -nolisten tcp 3>"$work/display" \
  >"$work/xephyr.log" 2>&1 &
xephyr_pid=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xephyr_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xephyr did not start: $(tail -n 5 "$work/xephyr.log")"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# The window's place and size as X Y WIDTH HEIGHT.
geometry() {
  xdotool getwindowgeometry --shell "$window" |
    awk -F= '{v[$1] = $2} END {print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}'
}
# Waits (at most 5 s) until the window is where the check says; prints where it is.
await_geometry() {  # CHECK (a function of X Y WIDTH HEIGHT)
  local place
  for _ in $(seq 1 50); do
    place=$(geometry)
    # shellcheck disable=SC2086  # the four numbers as four arguments
    "$1" $place && { echo "$place"; return 0; }
    sleep 0.1
  done
  echo "$place"
  return 1
}
covers_1280() { [ "$*" = "0 0 1280 1024" ]; }
covers_800() { [ "$*" = "0 0 800 600" ]; }
inside_800() { [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 800 ] && [ $(($2 + $4)) -le 600 ]; }
resize_screen() {  # WIDTHxHEIGHT
  xrandr -s "$1" 2>>"$work/xrandr.log" || fail "xrandr could not make the screen $1"
}

prepare_folder "$work/real"
launch_epoch=$(date +%s.%N)
(cd "$work/real" && exec "$talvex") >"$work/talvex.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
[ -n "$window" ] || fail "no TALVEX window appeared within 20 seconds: $(cat "$work/talvex.log")"
echo "the window at $(geometry) on a screen of 1280 x 1024"

resize_screen 800x600
place=$(await_geometry inside_800) || fail "the screen made 800 x 600: the window stays at $place"
echo "the screen made 800 x 600: the window at $place"

resize_screen 1280x1024
xdotool key --window "$window" F11
place=$(await_geometry covers_1280) || fail "F11 did not cover the screen: $place"
resize_screen 800x600
place=$(await_geometry covers_800) || fail "in full screen, the screen made 800 x 600: $place"
echo "in full screen, the screen made 800 x 600: the window at $place"
sleep_until "$SHOT_AFTER"
import -window root "$work/full_800.png" || fail "no screenshot of the full screen"

xdotool key --window "$window" F11
place=$(await_geometry inside_800) || fail "back from full screen the window is at $place"
echo "back from full screen: the window at $place"
xdotool key --window "$window" q
expect_ended_by_q "$pid" "$work/talvex.log"
pid=

frames_launched_at "$launch_epoch"
match_main_screen full_800 "$work/full_800.png"
