# shellcheck shell=bash
# shellcheck disable=SC2154  # root, sim and work come from the sourcing script
# Sourced by the end-to-end scripts that hold the real program's picture against the simulator's.
#
# A screenshot must show, pixel for pixel, a frame that the simulator draws; what is searched for
# is which one. The main screen's figures, marker and cars follow from two things only: the timer
# step in which the screen was built and the number of ticks since. A loaded machine may take
# longer to start or deliver a tick late, but a tick still draws the same frame. So the simulator
# is started in each timer step from the launch to the screenshot, in turn, and its frames after
# every tick until the screenshot are held against the shot, until one matches: exactly, or (a
# shot taken while a tick's changes were reaching the window) as that frame with whole groups of
# text cells already showing the next one. The screen a key leads to is found the same way: the
# simulator, started in the matched step, has the key typed before one tick after another.
# Nothing is left out of a comparison. A shot that no frame matches fails, naming the nearest
# frame and where it differs, inside or outside the part that depends on the tick.
#
# The sourcing script sets root (the source tree), sim (the simulator) and work (a scratch
# folder), defines fail (gives up with a message) and has sourced real_program.sh first.
# TALVEX_FRAME_MATCH names the frame_match tool (tests/end_to_end/frame_match.cpp; CMake sets it
# for the end-to-end tests).
#
#   frames_launched_at EPOCH        the program was started at EPOCH (date +%s.%N); forgets matches
#   match_main_screen NAME SHOT     the main screen, taken some seconds after the launch
#   match_key_screen NAME SHOT KEY  the screen KEY (a script line: "type h", "key Esc") leads to
#                                   from the screen matched last, once it stands still
#   match_same_screen NAME SHOT [AREA]  the frame matched last, once more (after a resize, say)
# SHOT is a PNG of the window or the screen, its file written just after it was taken: the time
# it was written bounds the search. AREA (WIDTHxHEIGHT+LEFT+TOP) says the shot is only the part
# from (LEFT, TOP) of a window of that size, the rest of which lay off the screen.
# TALVEX_E2E_WRONG_PIXEL=X,Y makes every comparison see the surface pixel (X, Y) white, to show
# that one wrong pixel fails it.

FRAME_TIMER_STEP_US=$(awk 'BEGIN {printf "%.6f", 65536e6 / 1193182}')
FRAME_KEY_SETTLE=1.0       # seconds after a key when the screen it leads to stands still
FRAME_LARGEST_TICK_SHARE=0.10  # a set of frames that differ more is not one screen's frames

frame_tool() {
  if [ -z "${TALVEX_FRAME_MATCH:-}" ] || [ ! -x "$TALVEX_FRAME_MATCH" ]; then
    fail "TALVEX_FRAME_MATCH does not name the frame_match tool (it is built with the tests)"
  fi
  "$TALVEX_FRAME_MATCH" --largest-tick-share "$FRAME_LARGEST_TICK_SHARE" "$@"
}

frames_launched_at() {  # EPOCH
  frame_launch=$1
  # Seconds since local midnight at the launch, and the timer step they fall in.
  frame_launch_day_seconds=$(date -d "@$1" +%H:%M:%S.%N |
    awk -F: '{printf "%.6f", ($1 * 60 + $2) * 60 + $3}')
  frame_step=
  frame_history=()
  frame_sample=
  frame_matched=
}

# The timer step at an epoch, counted as the program counts it from local midnight.
frame_step_at() {  # EPOCH
  awk -v e="$1" -v l="$frame_launch" -v d="$frame_launch_day_seconds" -v s="$FRAME_TIMER_STEP_US" \
    'BEGIN {printf "%d", (d + e - l) * 1e6 / s}'
}

# The simulator's --date and --time for a start in the middle of a timer step.
frame_start_of_step() {  # STEP
  local start
  start=$(awk -v n="$1" -v l="$frame_launch" -v d="$frame_launch_day_seconds" \
    -v s="$FRAME_TIMER_STEP_US" 'BEGIN {printf "%.6f", l + (n + 0.5) * s / 1e6 - d}')
  echo "--date $(date -d "@$start" +%m-%d-%Y) --time $(date -d "@$start" +%H:%M:%S.%2N)"
}

# How many samples, one after each tick, fit between a start in STEP and the moment EPOCH (and
# one more, as the shot's file is written a moment after it was taken).
frame_samples_until() {  # STEP EPOCH
  awk -v n="$1" -v e="$2" -v l="$frame_launch" -v d="$frame_launch_day_seconds" \
    -v s="$FRAME_TIMER_STEP_US" \
    'BEGIN {t = (d + e - l) * 1e6 - (n + 0.5) * s; k = int(t / (2 * s)) + 1; print (k > 0 ? k : 1)}'
}

# Script lines that wait for samples FIRST to LAST, one after each tick: sample j lies 2 (j + 1)
# timer steps after a start in the middle of a step, the ticks falling at the step boundaries
# in between. NOW is where the script stands (microseconds after the start); with a FORMAT
# (printf, %d the tick count), each wait is followed by that line. The last line printed is the
# new position.
frame_sample_waits() {  # NOW FIRST LAST [FORMAT]
  awk -v now="$1" -v first="$2" -v last="$3" -v format="${4:-}" -v s="$FRAME_TIMER_STEP_US" '
    BEGIN {
      for (j = first; j <= last; ++j) {
        t = int(2 * (j + 1) * s + 0.5)
        printf "wait %.6f\n", (t - now) / 1e6
        if (format != "") printf format "\n", j + 1
        now = t
      }
      print now
    }'
}

# The script up to the screen matched last, its keys each typed at its sample: sets frame_script
# and frame_now.
frame_history_script() {
  local entry lines
  frame_script=
  frame_now=0
  for entry in "${frame_history[@]}"; do
    lines=$(frame_sample_waits "$frame_now" "${entry%% *}" "${entry%% *}")
    frame_now=${lines##*$'\n'}
    frame_script+="${lines%$'\n'*}"$'\n'"${entry#* }"$'\n'
  done
}

frame_simulate() {  # FOLDER STEP
  # shellcheck disable=SC2046  # the options are words
  "$sim" --dir "$1" $(frame_start_of_step "$2") "$1/script" >"$1/log" 2>&1 ||
    fail "the simulator failed: $(cat "$1/log")"
}

# The shot as the comparison sees it: with TALVEX_E2E_WRONG_PIXEL, one surface pixel made white.
frame_shot_to_compare() {  # NAME SHOT [AREA]
  if [ -z "${TALVEX_E2E_WRONG_PIXEL:-}" ]; then
    echo "$2"
    return
  fi
  local x=${TALVEX_E2E_WRONG_PIXEL%,*} y=${TALVEX_E2E_WRONG_PIXEL#*,} size width height scale
  local left=0 top=0
  size=$(identify -format "%wx%h+0+0" "$2") || fail "$1: cannot read $2"
  IFS='x+' read -r width height left top <<<"${3:-$size}"
  scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
  x=$(( (width - 640 * scale) / 2 + x * scale - left ))
  y=$(( (height - 480 * scale) / 2 + y * scale - top ))
  convert "$2" -fill white -draw "rectangle $x,$y $((x + scale - 1)),$((y + scale - 1))" \
    -type TrueColor "PNG24:$work/$1_wrong_pixel.png"
  echo "$work/$1_wrong_pixel.png"
}

frame_report_match() {  # NAME OUTPUT
  frame_matched=$(sed -n 's/^shows //p' "$2")
  echo "$1: the screenshot shows the simulator's $(frame_describe "$frame_matched")$(
    grep -q '^parts of ' "$2" && echo ", caught on its way to the next")"
}

frame_describe() {  # DUMP
  local run=${1%/*} launch_step
  launch_step=$(frame_step_at "$frame_launch")
  echo "frame ${1##*/} of the run started $(( ${run##*_} - launch_step )) timer steps after the" \
    "launch"
}

match_main_screen() {  # NAME SHOT
  local name=$1 shot shot_epoch first last step run samples output count
  local nearest_count='' nearest_report=''
  shot=$(frame_shot_to_compare "$1" "$2")
  shot_epoch=$(stat -c %.9Y "$2")
  first=$(frame_step_at "$frame_launch")
  last=$(frame_step_at "$shot_epoch")
  frame_history=()
  for step in $(seq "$first" "$last"); do
    run="$work/${name}_frames/start_$step"
    prepare_folder "$run"
    samples=$(frame_samples_until "$step" "$shot_epoch")
    frame_sample_waits 0 0 $((samples - 1)) "dump $run/after_tick_%03d.dump" | sed '$d' \
      >"$run/script"
    frame_simulate "$run" "$step"
    output="$run/match"
    if frame_tool --between-frames --difference "$run/difference.png" "$shot" "$run"/*.dump \
      >"$output" 2>"$run/report"; then
      frame_step=$step
      frame_sample=$(( 10#$(sed -n 's/^shows .*after_tick_\([0-9]*\)\.dump$/\1/p' "$output") - 1 ))
      frame_report_match "$name" "$output"
      return 0
    fi
    [ -s "$output" ] || fail "$name: $(cat "$run/report")"
    read -r _ _ count <"$output"
    if [ -z "$nearest_count" ] || [ "$count" -lt "$nearest_count" ]; then
      nearest_count=$count
      nearest_report=$(tail -n 1 "$run/report")
      rm -rf "$work/${name}_nearest"
      mv "$run" "$work/${name}_nearest"
    else
      rm -rf "$run"
    fi
  done
  fail "$name: no frame of the simulator started in timer steps $first to $last matches" \
    "the screenshot; $nearest_report (kept in ${name}_nearest)"
}

match_key_screen() {  # NAME SHOT KEY
  local name=$1 key=$3 shot shot_epoch samples j line runs=() run output
  [ -n "$frame_step" ] || fail "$name: match_key_screen needs a screen matched before it"
  shot=$(frame_shot_to_compare "$1" "$2")
  shot_epoch=$(stat -c %.9Y "$2")
  samples=$(frame_samples_until "$frame_step" "$shot_epoch")
  frame_history_script
  for ((j = frame_sample; j < samples; ++j)); do
    run="$work/${name}_frames/key_at_$(printf '%03d' "$j")"
    prepare_folder "$run"
    line=$(frame_sample_waits "$frame_now" "$j" "$j" | sed '$d')
    printf '%s%s\n%s\nwait %s\ndump %s\n' "$frame_script" "$line" "$key" "$FRAME_KEY_SETTLE" \
      "$run/screen.dump" >"$run/script"
    frame_simulate "$run" "$frame_step"
    runs+=("$run/screen.dump")
  done
  [ ${#runs[@]} -gt 0 ] || fail "$name: the screenshot was written before the screen it follows"
  output="$work/${name}_frames/match"
  if frame_tool --difference "$work/${name}_frames/difference.png" "$shot" "${runs[@]}" \
    >"$output" 2>"$work/${name}_frames/report"; then
    run=$(sed -n 's/^shows //p' "$output")
    run=${run%/screen.dump}
    frame_history+=("$(( 10#${run##*_} )) $key")
    frame_sample=$(( 10#${run##*_} ))
    frame_matched="$run/screen.dump"
    echo "$name: the screenshot shows the simulator's screen after \"$key\", typed after tick" \
      "$(( frame_sample + 1 )) of the run started $(( frame_step - $(frame_step_at "$frame_launch") ))" \
      "timer steps after the launch"
    return 0
  fi
  fail "$name: $(tail -n 1 "$work/${name}_frames/report")"
}

match_same_screen() {  # NAME SHOT [AREA]
  local name=$1 shot area=()
  [ -n "$frame_matched" ] || fail "$name: match_same_screen needs a screen matched before it"
  shot=$(frame_shot_to_compare "$1" "$2" "${3:-}")
  [ -n "${3:-}" ] && area=(--area "$3")
  mkdir -p "$work/${name}_frames"
  frame_tool "${area[@]}" --difference "$work/${name}_frames/difference.png" "$shot" "$frame_matched" \
    >/dev/null 2>"$work/${name}_frames/report" || fail "$name: $(tail -n 1 "$work/${name}_frames/report")"
  echo "$name: the screenshot shows the same frame again"
}
