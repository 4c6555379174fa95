#!/usr/bin/env bash
# A Wayland compositor that offers no seat (weston's headless back end), on which SDL's own
# Wayland start-up would crash: the program must say so in one line and end with status 1, or,
# with DISPLAY set as well, open its window on X11 instead.
#
# Usage: wayland_without_seat.sh TALVEX [TALVEX_SIM]
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs --sim-optional "$@"

require_tools weston Xvfb xdpyinfo xdotool
work=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
pid=
weston_pid=
failures=0
cleanup() {
  end_processes "$pid" "$weston_pid"
  stop_xvfb
  rm -rf "$runtime"
  remove_work
}
trap cleanup EXIT

socket=talvex-test-$$
(unset DISPLAY; exec env XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so \
  --use-pixman --socket="$socket" --idle-time=0) >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "FAILED: weston did not start: $(tail -n 5 "$work/weston.log")" >&2; exit 1; }
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket

# Alone on the seat-less compositor: one line, status 1 (a crash would be 139, from SIGSEGV).
(cd "$work" && exec env -u DISPLAY -u SDL_VIDEODRIVER timeout 20 "$talvex") >"$work/out" 2>"$work/err"
status=$?
expected="talvex: the Wayland compositor at WAYLAND_DISPLAY=$socket offers no seat"
if [ "$status" -ne 1 ] || [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -qF "$expected" "$work/err"; then
  fail "without DISPLAY: status $status (1 expected), standard error: $(cat "$work/err")"
else
  echo "without DISPLAY: status 1 and \"$(cat "$work/err")\""
fi

# With an X server named as well, the window opens there.
start_xvfb 1280x1024x24 || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
(cd "$work" && exec env -u SDL_VIDEODRIVER "$talvex") >"$work/out" 2>"$work/err" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
if [ -z "$window" ]; then
  fail "with DISPLAY=$DISPLAY as well, no window appeared on X11: $(cat "$work/err")"
else
  kill -s TERM "$pid"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || fail "with DISPLAY as well: status $status after SIGTERM, 0 expected"
  [ "$status" -eq 0 ] && echo "with DISPLAY=$DISPLAY as well: the window opened on X11"
fi
[ "$failures" -eq 0 ]
