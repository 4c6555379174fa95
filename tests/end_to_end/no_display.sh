#!/usr/bin/env bash
# Where no window can be opened the program says so in one line on standard error and ends with
# status 1, rather than running unseen: with neither DISPLAY nor WAYLAND_DISPLAY set, and with a
# DISPLAY that no X server answers. A display's name from the environment reaches the terminal
# with its control bytes escaped.
#
# Usage: no_display.sh TALVEX [TALVEX_SIM]
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs --sim-optional "$@"
start_work

# A display number with no server behind it.
unused_display() {
  local number
  for number in $(seq 200 299); do
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] || { echo ":$number"; return; }
  done
}

check() {  # NAME EXPECTED-TEXT ENVIRONMENT-ASSIGNMENTS...
  local name=$1 expected=$2 status lines
  shift 2
  # A guard against the old fault (running on unseen), not a measure of speed.
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
    timeout 20 "$talvex") >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$work/out" ] ||
    ! grep -qF -- "$expected" "$work/err"; then
    echo "FAILED: $name: status $status (1 expected), $lines lines on standard error (1 expected):"
    cat "$work/err" "$work/out"
    failures=$((failures + 1))
    return
  fi
  echo "$name: status 1 and \"$(cat "$work/err")\""
}

check "nothing set" \
  "talvex: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
display=$(unused_display)
check "a DISPLAY without a server" "talvex: no display to open the window on (cannot open DISPLAY=$display" \
  DISPLAY="$display"
check "both set, neither there" "or WAYLAND_DISPLAY=talvex-test-none" \
  DISPLAY="$display" WAYLAND_DISPLAY=talvex-test-none XDG_RUNTIME_DIR="$work"
check "a Wayland name without XDG_RUNTIME_DIR" "(WAYLAND_DISPLAY=wayland-0 is set, but XDG_RUNTIME_DIR is not)" \
  -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0
# Escapes that would retitle the terminal and clear it, as \x1B and \x07 in the line.
check "a display's name with control bytes" \
  '(WAYLAND_DISPLAY=w\x1B]2;PWNED\x07\x1B[2J is set, but XDG_RUNTIME_DIR is not)' \
  -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=$'w\e]2;PWNED\a\e[2J'
if grep -q $'\e' "$work/err"; then
  echo "FAILED: a raw escape byte reached standard error"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
