#!/usr/bin/env bash
# The real program in a real window, driven by real key events, must show what the simulator
# draws for the same moment: the main screen a few seconds after start, then the help menu
# after H; and Q must end it with exit status 0. How the moments are matched and what is left
# out: lib/simulator_compare.sh.
#
# Usage: window_matches_simulator.sh TALVEX TALVEX_SIM
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 TALVEX TALVEX_SIM" >&2
  exit 2
fi
talvex=$(readlink -f "$1")
sim=$(readlink -f "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)

# shellcheck source=../../scripts/xvfb_display.sh
. "$root/scripts/xvfb_display.sh"
# shellcheck source=lib/simulator_compare.sh
. "$root/tests/end_to_end/lib/simulator_compare.sh"
require_tools Xvfb xdpyinfo xdotool xwininfo import convert compare
work=$(mktemp -d)
pid=
fail() { compare_fail "$@"; }
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  stop_xvfb
  [ -n "${KEEP_WORK:-}" ] && echo "work folder kept: $work" || rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 1280x1024x24 || fail "Xvfb did not start"

# --- the real program ------------------------------------------------------------------------
prepare_folder "$work/real"
launch_epoch=$(date +%s.%N)
(cd "$work/real" && exec "$talvex") >"$work/talvex.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
[ -n "$window" ] || fail "no TALVEX window appeared within 20 seconds"
xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"

sleep_until "$MAIN_SHOT_AFTER"
surface_of_window "$window" "$work/main_real.png" || fail "no screenshot of the main screen"
xdotool key --clearmodifiers h
sleep "$HELP_SHOT_AFTER"
surface_of_window "$window" "$work/help_real.png" || fail "no screenshot of the help menu"
xdotool key --clearmodifiers q
expect_ended_by_q "$pid" "$work/talvex.log"
pid=

# --- the simulator on the grid of moments ----------------------------------------------------
simulate_moments "$launch_epoch" ""
moment_masks ""
compare_main main "$work/main_real.png" ""
compare_help help "$work/help_real.png" ""
