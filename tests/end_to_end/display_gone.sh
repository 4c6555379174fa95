#!/usr/bin/env bash
# The display going away under the running program. Its window destroyed by another program
# (xdotool windowclose) ends it as the window manager's close does: status 0, nothing on
# standard error. The X server gone, or the program killed off it (xdotool windowkill), and the
# Wayland compositor ended under it: status 1 and one line that says so, never the quiet end of Q.
#
# Usage: display_gone.sh TALVEX [TALVEX_SIM]
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs --sim-optional "$@"
# shellcheck source=lib/sway.sh
. "$root/tests/end_to_end/lib/sway.sh"

require_tools Xvfb xdpyinfo xdotool sway Xwayland setpriv
work=$(mktemp -d)
chmod 755 "$work"
pid=
failures=0
cleanup() {
  end_processes --kill "$pid"
  stop_xvfb
  stop_sway
  remove_work
}
trap cleanup EXIT

# Waits (at most 10 s) for the program to end; checks its status and what it wrote.
expect_end() {  # WHAT STATUS LINES-ON-STANDARD-ERROR
  local status
  await_end "$1" || return
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne "$2" ] || [ "$lines" -ne "$3" ]; then
    fail "$1: status $status and $lines lines ($2 and $3 expected): $(cat "$work/err")"
    return
  fi
  echo "$1: status $status, standard error: \"$(cat "$work/err")\""
}

# On X11: the program started, its window there and ticking; sets pid and window.
launch_on_x11() {
  (cd "$work" && exec env --default-signal=INT,TERM "$talvex") 2>"$work/err" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
  [ -n "$window" ] || { fail "no TALVEX window appeared within 20 seconds"; return 1; }
  sleep 1
}

start_xvfb 1280x1024x24 || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
launch_on_x11 && xdotool windowclose "$window" && expect_end "the window destroyed" 0 0
launch_on_x11 && xdotool windowkill "$window" && expect_end "the program killed off X" 1 1
launch_on_x11 && stop_xvfb && expect_end "the X server ended" 1 1

# On Wayland, as nobody (sway runs as that user); the program's window there and ticking.
# Sanitized, without the leak check at exit, as in wayland_matches_simulator.sh: SDL's Wayland
# driver and Mesa's EGL libraries leave allocations behind that no suppression can name.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
start_sway || { echo "FAILED: sway did not start: $(tail -n 5 "$work/sway.log")" >&2; exit 1; }
(cd "$work" && exec setpriv --reuid="$sway_user" --regid="$sway_user" --clear-groups "$talvex") \
  2>"$work/err" &
pid=$!
for _ in $(seq 1 200); do
  swaymsg -t get_tree 2>/dev/null | grep -q '"app_id": *"talvex"\|"pid": *'"$pid" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill "$sway_pid"
expect_end "the Wayland compositor ended" 1 1
grep -qF "Wayland compositor at WAYLAND_DISPLAY=$WAYLAND_DISPLAY" "$work/err" ||
  fail "the line does not name the compositor: $(cat "$work/err")"

[ "$failures" -eq 0 ]
