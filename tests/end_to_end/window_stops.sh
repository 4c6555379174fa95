#!/usr/bin/env bash
# Ctrl+C (SIGINT), SIGTERM and the window manager's close end the running program as Q does:
# status 0, nothing on standard error, the window gone. A SIGINT that was ignored when the
# program started (nohup, a script's background job) stays ignored.
#
# Usage: window_stops.sh TALVEX [TALVEX_SIM]; TALVEX_CLOSE_WINDOW names the tool that sends a
# window the close message (tests/end_to_end/x11_close_window.cpp, built beside the tests).
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs --sim-optional "$@"
closer=${TALVEX_CLOSE_WINDOW:-}

require_tools Xvfb xdpyinfo xdotool
start_work --kill

start_xvfb 1280x1024x24 || { echo "FAILED: Xvfb did not start" >&2; exit 1; }

# Starts the program and waits until its main screen runs; sets pid and window. With "ignored",
# the program starts with SIGINT ignored.
launch() {
  local sigint=${1:-default}
  if [ "$sigint" = ignored ]; then
    (cd "$work" && trap '' INT && exec "$talvex") 2>"$work/err" &
  else
    (cd "$work" && exec env --default-signal=INT,TERM "$talvex") 2>"$work/err" &
  fi
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
  [ -n "$window" ] || { fail "no TALVEX window appeared within 20 seconds"; return 1; }
  sleep 2  # the main screen built and ticking, its wait at its leanest
}

# Waits (at most 10 s: a guard against hanging, not a measure of speed) for the program to end
# and checks how it ended.
expect_clean_end() {  # WHAT
  local status
  await_end "$1" || return
  [ "$status" -eq 0 ] || { fail "$1: exit status $status, 0 expected"; return; }
  [ ! -s "$work/err" ] || { fail "$1: it wrote to standard error: $(cat "$work/err")"; return; }
  if xdotool search --name '^TALVEX$' >/dev/null 2>&1; then
    fail "$1: the window is still there"
    return
  fi
  echo "$1 ended the program with exit status 0 and took the window away"
}

for signal in INT TERM; do
  launch && kill -s "$signal" "$pid" && expect_clean_end "SIG$signal"
done

if [ -n "$closer" ] && [ -x "$closer" ]; then
  launch && "$closer" "$window" && expect_clean_end "the window manager's close"
else
  fail "TALVEX_CLOSE_WINDOW does not name the close tool (it is built with the tests)"
fi

if launch ignored; then
  kill -s INT "$pid"
  sleep 1
  if kill -0 "$pid" 2>/dev/null; then
    echo "a SIGINT ignored from the start stayed ignored"
    kill -s TERM "$pid" && expect_clean_end "SIGTERM after the ignored SIGINT"
  else
    wait "$pid"
    pid=
    fail "a SIGINT ignored from the start ended the program"
  fi
fi

[ "$failures" -eq 0 ]
