#!/usr/bin/env bash
# Full screen on a bare X server (a kiosk that runs no window manager) and under a window
# manager (openbox): `talvex --fullscreen`, and F11 from a window, must cover the whole screen
# with the picture at the largest whole scale, centred on black, showing what the simulator
# draws: the main screen, then the help menu after H, each pixel for pixel a frame of the
# simulator's (lib/frame_match.sh says how the frame is found); F11 then gives back the window
# exactly as it was, showing the same frame, and F11 once more fills the screen with it again.
# The sizes give scales 1, 2 and 3.
#
# Usage: full_screen_matches_simulator.sh TALVEX TALVEX_SIM
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/frame_script.sh
. "$root/tests/end_to_end/lib/frame_script.sh" "$@"
MAIN_SHOT_AFTER=4.0      # seconds from launch to the main screen's screenshot, then H
HELP_SHOT_AFTER=1.0      # seconds from H to the help menu's screenshot
require_tools Xvfb xdpyinfo xdotool xwininfo xprop import convert identify openbox
work=$(mktemp -d)
pid=
wm_pid=
stop_program() {
  end_processes "$pid" "$wm_pid"
  pid=
  wm_pid=
  stop_xvfb
}
cleanup() {
  stop_program
  remove_work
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

# A window's place and size on the screen: X Y WIDTH HEIGHT.
window_geometry() {  # WINDOW
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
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

# A screenshot of the whole screen, once the window covers it. The comparison finds the picture
# where the program lays it out for the screen's size (the largest whole scale, centred) and
# needs the rest of the screen black.
full_screen_shot() {  # NAME OUTPUT
  local geometry
  geometry=$(await_geometry "$window" "0 0 $width $height") ||
    fail "$1: the window is at $geometry, not covering the ${width}x$height screen"
  import -window root "$2" || fail "$1: no screenshot"
}

# A screenshot of the window at GEOMETRY (X Y WIDTH HEIGHT), as far as it lies on the screen: a
# window manager may place a window as wide as the screen a frame's width off it. Sets
# window_area to the part of the window the shot shows (WIDTHxHEIGHT+LEFT+TOP).
window_shot() {  # NAME GEOMETRY OUTPUT
  local x y w h left top right bottom size
  read -r x y w h <<<"$2"
  left=$(( x < 0 ? -x : 0 ))
  top=$(( y < 0 ? -y : 0 ))
  right=$(( x + w > width ? width - x : w ))
  bottom=$(( y + h > height ? height - y : h ))
  import -window "$window" "$3" || fail "$1: no window shot"
  size=$(identify -format "%w %h" "$3") || fail "$1: cannot read $3"
  [ "$size" = "$((right - left)) $((bottom - top))" ] ||
    fail "$1: the shot of the window at $2 is $size, not what the screen shows of it"
  window_area="${w}x$h+$left+$top"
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
  full_screen_shot "${name}_main" "$work/${name}_main.png"
  xdotool key --clearmodifiers h
  sleep "$HELP_SHOT_AFTER"
  full_screen_shot "${name}_help" "$work/${name}_help.png"

  # Back to a window, into full screen by F11, and back to the same window.
  xdotool key --clearmodifiers F11
  windowed=$(await_geometry "$window" not "$full") || fail "$name: F11 left the screen covered"
  [ -z "$before" ] || [ "$windowed" = "$before" ] ||
    fail "$name: back from full screen the window is at $windowed, not at $before as before"
  window_shot "${name}_help_window" "$windowed" "$work/${name}_help_window.png"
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

  frames_launched_at "$launch_epoch"
  match_main_screen "${name}_main" "$work/${name}_main.png"
  match_key_screen "${name}_help" "$work/${name}_help.png" "type h"
  match_same_screen "${name}_help_window" "$work/${name}_help_window.png" "$window_area"
  match_same_screen "${name}_help_again" "$work/${name}_help_again.png"
}

check_screen bare_1280x1024 1280x1024 fullscreen
check_screen bare_1024x768 1024x768 fullscreen
check_screen bare_1024x768_f11 1024x768 window
check_screen bare_800x600 800x600 fullscreen
check_screen bare_1920x1440 1920x1440 fullscreen  # scale 3, where 1/3 is not exact in fixed point
check_screen openbox_1280x1024 1280x1024 window openbox
check_screen openbox_1024x768 1024x768 fullscreen openbox
