#!/usr/bin/env bash
# The real program in a real window, driven by real key events, must show what the simulator
# draws: the main screen a few seconds after start, then the help menu after H, each pixel for
# pixel a frame of the simulator's (lib/frame_match.sh says how the frame is found); and Q must
# end it with exit status 0.
#
# Usage: window_matches_simulator.sh TALVEX TALVEX_SIM
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/frame_script.sh
. "$root/tests/end_to_end/lib/frame_script.sh" "$@"

MAIN_SHOT_AFTER=4.0      # seconds from launch to the main screen's screenshot, then H
HELP_SHOT_AFTER=1.0      # seconds from H to the help menu's screenshot
require_tools Xvfb xdpyinfo xdotool import convert identify
start_work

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
import -window "$window" "$work/main_real.png" || fail "no screenshot of the main screen"
xdotool key --clearmodifiers h
sleep "$HELP_SHOT_AFTER"
import -window "$window" "$work/help_real.png" || fail "no screenshot of the help menu"
xdotool key --clearmodifiers q
expect_ended_by_q "$pid" "$work/talvex.log"
pid=

# --- the simulator's frames ------------------------------------------------------------------
frames_launched_at "$launch_epoch"
match_main_screen main "$work/main_real.png"
match_key_screen help "$work/help_real.png" "type h"
