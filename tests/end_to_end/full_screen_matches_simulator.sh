#!/usr/bin/env bash
# Full screen on a bare X server (a kiosk that runs no window manager) and under a window
# manager (openbox): `talvex --fullscreen`, and F11 from a window, must cover the whole screen
# with the picture at the largest whole scale, centred on black, showing what the simulator
# draws (lib/simulator_compare.sh says how the moments are matched); F11 then gives back the
# window exactly as it was, and F11 once more fills the screen again. The sizes give scales 1, 2
# and 3.
#
# Usage: full_screen_matches_simulator.sh TALVEX TALVEX_SIM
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
# Twice the grid's own moments: this test compares more shots, and the more ticks the grid holds,
# the surer it is that every form a fast-changing digit takes in the real run is among them.
SIM_WAITS=$(awk 'BEGIN {for (w = 2.25; w <= 4.5001; w += 0.125) printf "%s ", w}')
require_tools Xvfb xdpyinfo xdotool xwininfo xprop import convert compare openbox
work=$(mktemp -d)
pid=
wm_pid=
fail() { compare_fail "$@"; }
stop_program() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  pid=
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  fi
  wm_pid=
  stop_xvfb
}
cleanup() {
  stop_program
  [ -n "${KEEP_WORK:-}" ] && echo "work folder kept: $work" || rm -rf "$work"
}
trap cleanup EXIT

start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work/openbox.log")"
}

# Waits (at most 5 s) until the window's geometry (X Y WIDTH HEIGHT) is, or with "not" is not,
# the one given; prints it.
await_geometry() {  # WINDOW [not] GEOMETRY
  local window=$1 want=is geometry
  shift
  [ "$1" = not ] && want=not && shift
  for _ in $(seq 1 50); do
    geometry=$(window_geometry "$window")
    if { [ "$want" = is ] && [ "$geometry" = "$1" ]; } ||
      { [ "$want" = not ] && [ "$geometry" != "$1" ]; }; then
      sleep 0.3  # the picture drawn for the new size
      echo "$geometry"
      return 0
    fi
    sleep 0.1
  done
  echo "$geometry"
  return 1
}

# A screenshot of the whole screen, which the window must cover with the picture centred on
# black at the screen's largest whole scale; its picture goes to OUTPUT.
full_screen_shot() {  # NAME OUTPUT
  local geometry brightness
  geometry=$(await_geometry "$window" "0 0 $width $height") ||
    fail "$1: the window is at $geometry, not covering the ${width}x$height screen"
  import -window root "$work/$1.png" || fail "$1: no screenshot"
  brightness=$(border_brightness "$work/$1.png" "$width" "$height")
  [ "$brightness" = 0 ] || fail "$1: the screen around the picture is not black"
  surface_of_shot "$work/$1.png" "$width" "$height" "$2"
}

# NAME WIDTHxHEIGHT fullscreen|window [openbox]: one run of the program on a screen of that size,
# started full screen or in a window (then F11), with or without a window manager.
check_screen() {
  local name=$1 start=$3 manager=${4:-none} args=() before="" windowed full
  width=${2%x*}
  height=${2#*x}
  full="0 0 $width $height"
  start_xvfb "${2}x24" || fail "$name: Xvfb did not start"
  [ "$manager" = openbox ] && start_openbox
  prepare_folder "$work/${name}_real"
  [ "$start" = fullscreen ] && args=(--fullscreen)
  launch_epoch=$(date +%s.%N)
  (cd "$work/${name}_real" && exec "$talvex" "${args[@]}") >"$work/${name}.log" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
  [ -n "$window" ] || fail "$name: no TALVEX window appeared within 20 seconds"
  xdotool windowfocus --sync "$window" || fail "$name: could not give the window the keyboard"
  if [ "$start" = window ]; then
    sleep 0.5  # placed by the window manager, if any
    before=$(window_geometry "$window")
    [ "$before" != "$full" ] || fail "$name: the window started covering the screen"
    xdotool key --clearmodifiers F11
  fi

  sleep_until "$MAIN_SHOT_AFTER"
  full_screen_shot "${name}_main" "$work/${name}_main_real.png"
  xdotool key --clearmodifiers h
  sleep "$HELP_SHOT_AFTER"
  full_screen_shot "${name}_help" "$work/${name}_help_real.png"

  # Back to a window, into full screen by F11, and back to the same window.
  xdotool key --clearmodifiers F11
  windowed=$(await_geometry "$window" not "$full") || fail "$name: F11 left the screen covered"
  [ -z "$before" ] || [ "$windowed" = "$before" ] ||
    fail "$name: back from full screen the window is at $windowed, not at $before as before"
  surface_of_window "$window" "$work/${name}_help_window.png" || fail "$name: no window shot"
  xdotool key --clearmodifiers F11
  full_screen_shot "${name}_help_again" "$work/${name}_help_again.png"
  xdotool key --clearmodifiers F11
  again=$(await_geometry "$window" "$windowed") ||
    fail "$name: back from full screen the second time the window is at $again, not $windowed"
  echo "$name: full screen ${width}x$height, and back to the window at $windowed"

  xdotool key --clearmodifiers q
  expect_ended_by_q "$pid" "$work/${name}.log"
  pid=
  stop_program

  simulate_moments "$launch_epoch" "${name}_"
  moment_masks "${name}_"
  compare_main "${name}_main" "$work/${name}_main_real.png" "${name}_"
  compare_help "${name}_help" "$work/${name}_help_real.png" "${name}_"
  compare_help "${name}_help_window" "$work/${name}_help_window.png" "${name}_"
  compare_help "${name}_help_again" "$work/${name}_help_again.png" "${name}_"
}

check_screen bare_1280x1024 1280x1024 fullscreen
check_screen bare_1024x768 1024x768 fullscreen
check_screen bare_1024x768_f11 1024x768 window
check_screen bare_800x600 800x600 fullscreen
check_screen bare_1920x1440 1920x1440 fullscreen  # scale 3, where 1/3 is not exact in fixed point
check_screen openbox_1280x1024 1280x1024 window openbox
check_screen openbox_1024x768 1024x768 fullscreen openbox
