# Sourced by the end-to-end scripts that hold a real window's picture against the simulator's.
#
# Real time cannot be matched to the tick: the program's start-up takes however long it takes,
# and the moment of a screenshot or a key falls anywhere within a few hundred milliseconds. So
# the simulator is run not once but for a grid of start times and moments around the real
# ones. Every pixel that differs anywhere in that grid depends on the exact tick (the two
# running figures, the chart marker's blink, how many cars are in the frame) and is left out;
# every other pixel (titles, panels, frames, chart, the help menu) must match exactly. A guard
# fails the comparison if the left-out part grows beyond a small share of the screen, so that
# it cannot pass by ignoring everything.
#
# The sourcing script sets root (the source tree), sim (the simulator) and work (a scratch
# folder), and calls fail with a message to give up (compare_fail below is one such).

MAIN_SHOT_AFTER=4.0      # seconds from launch to the main screen's screenshot, then H
HELP_SHOT_AFTER=1.0      # seconds from H to the help menu's screenshot
LARGEST_MASK=0.10        # share of the screen that may depend on the tick
# The simulated moments of H: the real one lies between MAIN_SHOT_AFTER minus the start-up time
# (up to about a second and a half) and MAIN_SHOT_AFTER plus the screenshot's own time.
SIM_WAITS="2.25 2.5 2.75 3.0 3.25 3.5 3.75 4.0 4.25 4.5"
# Where the program's clock started, after the launch; a slower build (the sanitized one) takes
# longer to get there and names a wider span.
SIM_START_OFFSETS=${TALVEX_E2E_START_OFFSETS:-"0 0.4 0.8 1.2"}

# Keeps the work folder for a look and gives up.
compare_fail() {
  local keep
  keep=$(mktemp -d "${TMPDIR:-/tmp}/talvex-e2e-failure.XXXXXX")
  cp -r "$work"/. "$keep"/
  echo "FAILED: $*" >&2
  echo "the screenshots, simulator shots and masks are kept in $keep" >&2
  exit 1
}

prepare_folder() {  # FOLDER
  mkdir -p "$1"
  local text
  for text in pork.txt 'S&L.txt'; do
    [ -f "$root/data/$text" ] && cp "$root/data/$text" "$1/"
  done
  return 0
}

# Sleeps until the given number of seconds after launch_epoch (date +%s.%N at the launch).
sleep_until() {  # SECONDS-AFTER-LAUNCH
  local now
  now=$(date +%s.%N)
  sleep "$(awk -v t="$1" -v l="$launch_epoch" -v n="$now" 'BEGIN {d = l + t - n; print (d > 0 ? d : 0)}')"
}

# The largest whole scale at which the picture fits an area (at least 1), and where it then
# lies: prints SCALE LEFT TOP, as the program lays the surface out.
layout_for() {  # WIDTH HEIGHT
  local scale=$(( $1 / 640 < $2 / 480 ? $1 / 640 : $2 / 480 ))
  [ "$scale" -ge 1 ] || scale=1
  echo "$scale $(( ($1 - 640 * scale) / 2 )) $(( ($2 - 480 * scale) / 2 ))"
}

# The 640 x 480 picture inside a screenshot of an area of the given size (a window, a screen).
surface_of_shot() {  # SHOT WIDTH HEIGHT OUTPUT
  local scale left top
  read -r scale left top < <(layout_for "$2" "$3")
  convert "$1" -crop "$((640 * scale))x$((480 * scale))+${left}+${top}" +repage \
    -sample 640x480 -type TrueColor "PNG24:$4"
}

# The brightest level in a shot outside the picture laid out for its size: 0 is black all round.
border_brightness() {  # SHOT WIDTH HEIGHT
  local scale left top
  read -r scale left top < <(layout_for "$2" "$3")
  convert "$1" -fill black \
    -draw "rectangle $left,$top $((left + 640 * scale - 1)),$((top + 480 * scale - 1))" \
    -format "%[fx:maxima]" info:
}

# X11: a window's size as the server has it, WIDTH HEIGHT; and X Y WIDTH HEIGHT on the screen.
window_size() {  # WINDOW
  xwininfo -id "$1" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}'
}
window_geometry() {  # WINDOW
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}

# X11: the 640 x 480 picture inside a window screenshot: the scale and the centring follow the
# window's size, as the program lays the surface out.
surface_of_window() {  # WINDOW OUTPUT
  local width height
  read -r width height < <(window_size "$1")
  import -window "$1" "$work/raw.png" || return 1
  surface_of_shot "$work/raw.png" "$width" "$height" "$2"
}

differing_pixels() {  # A B [DIFFERENCE-IMAGE]
  local count
  count=$(compare -metric AE "$1" "$2" "${3:-null:}" 2>&1 >/dev/null)
  echo "${count%% *}"
}

# White wherever any of the shots differs from the first: where, in some colour channel, the
# largest value across all the shots is not the smallest.
union_mask() {  # OUTPUT SHOT...
  local output=$1
  shift
  convert "$@" -evaluate-sequence max "PNG24:$work/mask_max.png"
  convert "$@" -evaluate-sequence min "PNG24:$work/mask_min.png"
  compare -metric AE "$work/mask_max.png" "$work/mask_min.png" -compose Src \
    -highlight-color white -lowlight-color black "PNG24:$output" 2>/dev/null
  [ -s "$output" ]
}

without_mask() {  # IMAGE MASK OUTPUT
  convert "$1" \( "$2" -negate \) -compose Multiply -composite "PNG24:$3"
}

compare_outside_mask() {  # NAME REAL SIMULATED MASK
  local name=$1 share wrong
  share=$(convert "$4" -colorspace Gray -format "%[fx:mean]" info:)
  echo "$name: $(awk -v s="$share" 'BEGIN {printf "%.2f", 100 * s}')% of the screen depends on the tick"
  awk -v s="$share" -v m="$LARGEST_MASK" 'BEGIN {exit !(s <= m)}' ||
    fail "$name: the tick-dependent part covers more than $LARGEST_MASK of the screen"
  without_mask "$2" "$4" "$work/${name}_real_masked.png"
  without_mask "$3" "$4" "$work/${name}_sim_masked.png"
  wrong=$(differing_pixels "$work/${name}_real_masked.png" "$work/${name}_sim_masked.png" \
    "$work/${name}_difference.png")
  [ "$wrong" = 0 ] || fail "$name: $wrong pixels of the window differ from the simulator"
  echo "$name: the window matches the simulator outside the tick-dependent part"
}

# Waits (at most 10 s) for the program that was sent Q to end; fails unless it ended with 0.
expect_ended_by_q() {  # PID LOG
  local status
  for _ in $(seq 1 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "the program was still running 10 seconds after Q"
  wait "$1"
  status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status after Q: $(cat "$2")"
  echo "Q ended the program with exit status 0"
}

# The simulator on the grid of moments around a launch: the main screen at each moment, then the
# help menu HELP_SHOT_AFTER after H. Sets main_shots, help_shots and the middle one, reference.
simulate_moments() {  # LAUNCH-EPOCH PREFIX
  local offset start date_text time_text wait_seconds run
  main_shots=()
  help_shots=()
  for offset in $SIM_START_OFFSETS; do
    start=$(awk -v l="$1" -v o="$offset" 'BEGIN {printf "%.2f", l + o}')
    date_text=$(date -d "@$start" +%m-%d-%Y)
    time_text=$(date -d "@$start" +%H:%M:%S.%2N)
    for wait_seconds in $SIM_WAITS; do
      run="$work/${2}sim_${offset}_${wait_seconds}"
      prepare_folder "$run"
      printf 'wait %s\nshot %s\ntype h\nwait %s\nshot %s\ntype q\n' "$wait_seconds" \
        "$run/main.png" "$HELP_SHOT_AFTER" "$run/help.png" >"$run/script"
      "$sim" --dir "$run" --date "$date_text" --time "$time_text" "$run/script" >"$run/log" 2>&1 ||
        fail "the simulator failed: $(cat "$run/log")"
      main_shots+=("$run/main.png")
      help_shots+=("$run/help.png")
    done
  done
  reference=$(( ${#main_shots[@]} / 2 ))
}

# The masks of the grid: PREFIXmain_mask.png and PREFIXhelp_mask.png in the work folder.
moment_masks() {  # PREFIX
  union_mask "$work/${1}main_mask.png" "${main_shots[@]}"
  union_mask "$work/${1}help_mask.png" "${help_shots[@]}"
}

# A shot of the main screen or of the help menu, taken at the moments simulate_moments covers,
# against the simulator's outside the tick-dependent part.
compare_main() {  # NAME SHOT PREFIX
  compare_outside_mask "$1" "$2" "${main_shots[$reference]}" "$work/${3}main_mask.png"
}
compare_help() {  # NAME SHOT PREFIX
  compare_outside_mask "$1" "$2" "${help_shots[$reference]}" "$work/${3}help_mask.png"
}
