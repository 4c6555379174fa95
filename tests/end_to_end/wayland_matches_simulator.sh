#!/usr/bin/env bash
# The program on a Wayland compositor with no X server at all: a headless sway (software
# rendering, no input devices) as an ordinary user. Its window must appear and show what the
# simulator draws, keys typed through the compositor must reach it (H opens the help menu), F11
# must take it into the compositor's full screen and back to the same place, showing the same
# frame in both, and Q must end it with status 0. Each shot is pixel for pixel a frame of the
# simulator's (lib/frame_match.sh says how the frame is found).
#
# Usage: wayland_matches_simulator.sh TALVEX TALVEX_SIM
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/frame_script.sh
. "$root/tests/end_to_end/lib/frame_script.sh" "$@"
MAIN_SHOT_AFTER=4.0      # seconds from launch to the main screen's screenshot, then H
HELP_SHOT_AFTER=1.0      # seconds from H to the help menu's screenshot
require_tools sway swaymsg Xwayland grim wtype jq setpriv convert identify
# shellcheck source=lib/sway.sh
. "$root/tests/end_to_end/lib/sway.sh"
# sway and the program run as nobody.
user=$sway_user
work=$(mktemp -d)
chmod 755 "$work"
pid=
cleanup() {
  end_processes "$pid"
  stop_sway
  remove_work
}
trap cleanup EXIT

start_sway || fail "sway did not start: $(tail -n 5 "$work/sway.log")"

# The program's view in sway's tree: X Y WIDTH HEIGHT FULLSCREEN-MODE, or nothing.
view_of() {  # PID
  swaymsg -t get_tree | jq -r --argjson pid "$1" '.. | objects | select(.pid? == $pid) |
    "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.fullscreen_mode)"' | head -n 1
}
# Waits (at most 5 s) for the view to be in the given full-screen mode (0 or 1); prints it.
await_mode() {  # MODE
  local view
  for _ in $(seq 1 50); do
    view=$(view_of "$pid")
    if [ "${view##* }" = "$1" ]; then
      sleep 0.3  # the picture drawn for the new state
      echo "$view"
      return 0
    fi
    sleep 0.1
  done
  echo "$view"
  return 1
}
# The view's part of a screenshot of the output: the comparison finds the picture where the
# program lays it out for the view's size and needs the rest of the view black.
view_shot() {  # NAME OUTPUT
  local x y w h
  read -r x y w h _ < <(view_of "$pid")
  [ -n "${h:-}" ] || fail "$1: the window has gone"
  grim -g "$x,$y ${w}x$h" "$2" || fail "$1: grim took no screenshot"
}

# A key through the compositor's virtual keyboard. wtype makes a keyboard of its own for each
# call, with its own keymap: the pauses let the program take the new keymap before the key and
# the key before the keyboard goes away again.
press() {  # wtype's key arguments
  wtype -s 200 "$@" -s 200 || fail "wtype could not type $*"
}

# Sanitized, the program keeps its memory checks but not the leak check at exit: SDL's Wayland
# driver leaves each keymap's state behind (wtype brings a keymap of its own for every key), and
# Mesa's EGL libraries, unloaded by then, leave allocations that no suppression can name.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

prepare_folder "$work/real"
chown -R "$user:$user" "$work/real"
launch_epoch=$(date +%s.%N)
(cd "$work/real" && exec setpriv --reuid="$user" --regid="$user" --clear-groups "$talvex") \
  >"$work/talvex.log" 2>&1 &
pid=$!
view=
for _ in $(seq 1 200); do
  view=$(view_of "$pid")
  [ -n "$view" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$view" ] || fail "no window appeared in sway within 20 seconds: $(cat "$work/talvex.log")"
echo "the window is in sway's tree at $view"

sleep_until "$MAIN_SHOT_AFTER"
view_shot main "$work/main.png"
press h
sleep "$HELP_SHOT_AFTER"
view_shot help "$work/help.png"
before=$(view_of "$pid")
press -k F11
full=$(await_mode 1) || fail "F11 did not take the window into full screen: $full"
view_shot help_full "$work/help_full.png"
press -k F11
after=$(await_mode 0) || fail "F11 did not bring the window back: $after"
[ "$after" = "$before" ] || fail "back from full screen the window is at $after, not $before"
view_shot help_back "$work/help_back.png"
echo "F11: full screen at $full, then back at $after"
press q
expect_ended_by_q "$pid" "$work/talvex.log"
pid=

frames_launched_at "$launch_epoch"
match_main_screen main "$work/main.png"
match_key_screen help "$work/help.png" "type h"
match_same_screen help_full "$work/help_full.png"
match_same_screen help_back "$work/help_back.png"
