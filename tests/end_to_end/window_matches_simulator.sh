#!/usr/bin/env bash
# The real program in a real window, driven by real key events, must show what the simulator
# draws: the main screen a few seconds after start, then the help menu after H, each pixel for
# pixel a frame of the simulator's (lib/frame_match.sh says how the frame is found); and Q must
# end it with exit status 0. Once on a server that shares the program's memory (MIT-SHM) and
# once on one that does not.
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

# One window on a server of its own, the server's options given (none, or MIT-SHM taken away:
# the pixels then go in the requests, as to a server on another machine).
check_window() {  # LABEL [XVFB OPTION...]
  local label=$1 launch_epoch window
  shift
  start_xvfb 1280x1024x24 "$@" || fail "$label: Xvfb did not start"

  # --- the real program ----------------------------------------------------------------------
  prepare_folder "$work/real_$label"
  launch_epoch=$(date +%s.%N)
  (cd "$work/real_$label" && exec "$talvex") >"$work/talvex_$label.log" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
  [ -n "$window" ] || fail "$label: no TALVEX window appeared within 20 seconds"
  xdotool windowfocus --sync "$window" || fail "$label: could not give the window the keyboard"

  sleep_until "$MAIN_SHOT_AFTER"
  import -window "$window" "$work/main_$label.png" || fail "$label: no screenshot of the main screen"
  xdotool key --clearmodifiers h
  sleep "$HELP_SHOT_AFTER"
  import -window "$window" "$work/help_$label.png" || fail "$label: no screenshot of the help menu"
  xdotool key --clearmodifiers q
  expect_ended_by_q "$pid" "$work/talvex_$label.log"
  pid=
  stop_xvfb

  # --- the simulator's frames ----------------------------------------------------------------
  frames_launched_at "$launch_epoch"
  match_main_screen "main_$label" "$work/main_$label.png"
  match_key_screen "help_$label" "$work/help_$label.png" "type h"
}

check_window shared
check_window in_requests -extension MIT-SHM
