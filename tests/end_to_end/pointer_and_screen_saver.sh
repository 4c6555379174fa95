#!/usr/bin/env bash
# What the clock does to the screen around it, on a bare X server: the screen saver never comes
# on while it runs (it comes on without it, which shows the check can fail); the mouse pointer
# over the window hides after three seconds at rest and comes back when it moves; in full
# screen it stays hidden, moving or not.
#
# Usage: pointer_and_screen_saver.sh TALVEX [TALVEX_SIM]; TALVEX_SCREEN_PROBE names the tool that
# asks the server (tests/end_to_end/x11_screen_probe.cpp, built beside the tests).
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs --sim-optional "$@"
probe=${TALVEX_SCREEN_PROBE:-}

require_tools Xvfb xdpyinfo xdotool xwininfo
if [ -z "$probe" ] || [ ! -x "$probe" ]; then
  echo "FAILED: TALVEX_SCREEN_PROBE does not name the probe (it is built with the tests)" >&2
  exit 1
fi
start_work
expect() {  # WHAT PROBE-ARGUMENT WANTED
  local seen
  seen=$("$probe" "$2")
  if [ "$seen" = "$3" ]; then
    echo "$1: $2 $seen"
  else
    fail "$1: $2 $seen, $3 expected"
  fi
}
# A change the program or the server makes in its own time: waited for (at most 10 s, a guard
# against hanging on a loaded machine, not a measure of speed). How soon it comes is held by the
# unit tests on a fake clock.
expect_soon() {  # WHAT PROBE-ARGUMENT WANTED
  local seen
  for _ in $(seq 1 100); do
    seen=$("$probe" "$2")
    [ "$seen" = "$3" ] && break
    sleep 0.1
  done
  expect "$@"
}

start_xvfb 1280x1024x24 || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
"$probe" saver-after 1
sleep 2
expect_soon "without the clock, after 2 s" saver on

(cd "$work" && exec "$talvex") >"$work/log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
[ -n "$window" ] || { echo "FAILED: no TALVEX window appeared within 20 seconds" >&2; exit 1; }
xdotool windowfocus --sync "$window"
read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x = $4}
  /Absolute upper-left Y:/ {y = $4} /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}')

sleep 0.5
xdotool mousemove $((x + w / 2)) $((y + h / 2))
expect_soon "moved over the window" pointer shown
sleep 3.5
expect_soon "3.5 s at rest" pointer hidden
expect "the clock running, 4 s after its start" saver off
xdotool mousemove $((x + w / 2 + 20)) $((y + h / 2))
expect_soon "moved again" pointer shown

xdotool key --clearmodifiers F11
expect_soon "in full screen" pointer hidden
xdotool mousemove 100 100
sleep 0.5
expect "in full screen, moved" pointer hidden
xdotool key --clearmodifiers F11
expect_soon "back in the window" pointer shown
sleep 3
expect "the clock running, 10 s after its start" saver off

[ "$failures" -eq 0 ]
