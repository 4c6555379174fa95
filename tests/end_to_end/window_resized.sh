#!/usr/bin/env bash
# The picture follows the window's size: at the largest whole-number scale that fits, centred,
# black around it. The window is made smaller (scale 1) and then taller (scale 2 with bands
# above and below); each time the border must be black and the title row, which never changes,
# must show exactly what it showed before, pixel for pixel.
#
# Usage: window_resized.sh TALVEX [TALVEX_SIM]
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs --sim-optional "$@"

require_tools Xvfb xdpyinfo xdotool xwininfo import convert compare
start_work

start_xvfb 1280x1024x24 || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
(cd "$work" && exec "$talvex") >"$work/talvex.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
[ -n "$window" ] || { echo "FAILED: no TALVEX window appeared within 20 seconds" >&2; exit 1; }
xdotool windowmove --sync "$window" 0 0
sleep 3  # the main screen built

size_of() {  # WINDOW: prints WIDTH HEIGHT
  xwininfo -id "$1" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}'
}
# The title row of the surface (its top 16 rows) as 640 x 16 pixels, from a window shot.
title_row() {  # SHOT SCALE LEFT TOP OUTPUT
  convert "$1" -crop "$((640 * $2))x$((16 * $2))+$3+$4" +repage -sample 640x16 \
    -type TrueColor "PNG24:$5"
}
# The brightest level in a part of a shot: 0 is black throughout.
brightest() {  # SHOT GEOMETRY
  convert "$1" -crop "$2" +repage -format "%[fx:maxima]" info:
}

read -r width height < <(size_of "$window")
scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
import -window "$window" "$work/start.png" || fail "no screenshot at the start"
title_row "$work/start.png" "$scale" $(( (width - 640 * scale) / 2 )) \
  $(( (height - 480 * scale) / 2 )) "$work/title_start.png"

# NEW-WIDTH NEW-HEIGHT EXPECTED-SCALE: resizes, then checks the border and the title row.
check_size() {
  local new_width=$1 new_height=$2 want=$3 shown_width shown_height left top right bottom part
  xdotool windowsize --sync "$window" "$new_width" "$new_height"
  sleep 1
  read -r shown_width shown_height < <(size_of "$window")
  if [ "$shown_width $shown_height" != "$new_width $new_height" ]; then
    fail "the window is ${shown_width}x$shown_height after resizing to ${new_width}x$new_height"
    return
  fi
  import -window "$window" "$work/shot_$new_width.png" || { fail "no screenshot"; return; }
  left=$(( (new_width - 640 * want) / 2 ))
  top=$(( (new_height - 480 * want) / 2 ))
  right=$(( left + 640 * want ))
  bottom=$(( top + 480 * want ))
  for part in "${new_width}x${top}+0+0" "${new_width}x$((new_height - bottom))+0+$bottom" \
    "${left}x$((480 * want))+0+$top" "$((new_width - right))x$((480 * want))+$right+$top"; do
    case $part in 0x* | *x0+*) continue ;; esac
    [ "$(brightest "$work/shot_$new_width.png" "$part")" = 0 ] ||
      fail "${new_width}x$new_height: the border $part is not black"
  done
  title_row "$work/shot_$new_width.png" "$want" "$left" "$top" "$work/title_$new_width.png"
  wrong=$(compare -metric AE "$work/title_start.png" "$work/title_$new_width.png" null: 2>&1)
  [ "${wrong%% *}" = 0 ] ||
    fail "${new_width}x$new_height: $wrong pixels of the title row differ from before"
  echo "${new_width}x$new_height: scale $want, a black border, the title row as before"
}

check_size 700 500 1     # smaller: scale 1, 30 columns and 10 rows of border on each side
check_size 1280 1010 2   # taller than twice the picture: bands of 25 rows above and below
check_size 1000 500 1    # wide: 180 columns of border left and right

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
[ "$failures" -eq 0 ]
