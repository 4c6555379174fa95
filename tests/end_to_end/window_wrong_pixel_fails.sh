#!/usr/bin/env bash
# The window's comparison with the simulator catches one wrong pixel where the screen does not
# depend on the tick: window_matches_simulator.sh, its screenshots each given one white pixel in
# the black corner above the title, must fail and name that pixel.
#
# Usage: window_wrong_pixel_fails.sh TALVEX TALVEX_SIM
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 TALVEX TALVEX_SIM" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
kept=$(mktemp -d)  # the failing run keeps its work folder here
trap 'rm -rf "$kept"' EXIT

TMPDIR=$kept TALVEX_E2E_WRONG_PIXEL=3,5 bash "$here/window_matches_simulator.sh" "$@" \
  >"$kept/out" 2>&1
status=$?
[ "$status" -eq 77 ] && { cat "$kept/out"; exit 77; }
want="1 pixel, 1 of them outside the tick-dependent part; first at (3, 5): colour 15 in the shot, colour 0 in the frame"
if [ "$status" -ne 1 ] || ! grep -qF "$want" "$kept/out"; then
  echo "FAILED: with one wrong pixel the comparison ended with status $status (1 expected)" \
    "without saying: $want"
  cat "$kept/out"
  exit 1
fi
grep -F "FAILED" "$kept/out"
echo "one wrong pixel outside the tick-dependent part fails the comparison"
