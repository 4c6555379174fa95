#!/usr/bin/env bash
# The window's comparison with the simulator catches one wrong pixel where the screen does not
# depend on the tick: window_matches_simulator.sh, its screenshots each given one white pixel in
# the black corner above the title, must fail and name that pixel.
#
# Usage: window_wrong_pixel_fails.sh TALVEX TALVEX_SIM
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/wrong_pixel.sh
. "$here/lib/wrong_pixel.sh"
take_two_arguments "TALVEX TALVEX_SIM" "$@"

run_with_wrong_pixel bash "$here/window_matches_simulator.sh" "$@"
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
