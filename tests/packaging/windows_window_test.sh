#!/usr/bin/env bash
# The Windows program from the portable zip, under Wine on a virtual X display, against the
# native programs: its window shows, pixel for pixel, a frame of the native simulator on the main
# screen and on the help menu after H (tests/end_to_end/lib/frame_match.sh finds the frame); U,
# Enter three times and Y with Enter save the same TALVEXIN.DAT bytes as the native program given
# the same keys (with a Ctrl+G among them, which beeps: Wine here has no sound device, and the
# beep is silence); F11 shows the same frame full screen and Alt+Enter brings the window back; Q
# ends it with exit status 0. Started without --dir it keeps its files in
# %APPDATA%\TALVEX, made on the first start with the zip's sample texts, and a later start leaves
# the user's own copy alone. --version and --help print what the native program prints; with
# nowhere to print, a message box says it.
#
# Usage: windows_window_test.sh ZIP NATIVE_TALVEX NATIVE_TALVEX_SIM
# TALVEX_FRAME_MATCH names the frame_match tool (built with the tests).
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ne 3 ]; then
  echo "usage: $0 ZIP NATIVE_TALVEX NATIVE_TALVEX_SIM" >&2
  exit 2
fi
zip=$(readlink -f "$1")
native=$(readlink -f "$2")
# shellcheck disable=SC2034  # frame_match.sh runs it
sim=$(readlink -f "$3")

MAIN_SHOT_AFTER=4.0  # seconds from launch to the main screen's screenshot, then H
HELP_SHOT_AFTER=1.0  # seconds from H to the help menu's screenshot
KEY_GAP=0.5          # seconds between the keys of the update dialog

# shellcheck source=tests/end_to_end/lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
# shellcheck source=tests/end_to_end/lib/real_program.sh
. "$root/tests/end_to_end/lib/real_program.sh"
# shellcheck source=tests/end_to_end/lib/frame_match.sh
. "$root/tests/end_to_end/lib/frame_match.sh"
require_tools Xvfb xdpyinfo xwininfo xdotool import convert identify wine wineserver unzip
work=$(mktemp -d)
pid=
fail() { keep_work_and_fail "$@"; }
cleanup() {
  end_processes "$pid"
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  stop_xvfb
  remove_work
}
trap cleanup EXIT

# The display first: Wine's desktop process, started with the first program, stays on the display
# it found then.
start_xvfb 1280x1024x24 || fail "Xvfb did not start"
# A Wine of its own, quiet, that asks for nothing (no Mono or Gecko: the program needs neither).
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a Wine prefix"
appdata=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' |
  head -n 1)
[ -d "$appdata" ] || fail "the Wine prefix has no AppData/Roaming folder"

unzip -q "$zip" -d "$work/unpacked" || fail "cannot unpack $zip"
program=$(ls "$work"/unpacked/*/talvex.exe)
[ -f "$program" ] || fail "the zip holds no talvex.exe"
windows_path() { echo "Z:${1//\//\\}"; }  # Wine's drive Z: is the root

# --- what it prints, as the native program prints it (with Windows' CR LF line ends) ------------
for option in --version --help; do
  printed=$(wine "$program" "$option" 2>&1) || fail "talvex.exe $option failed: $printed"
  [[ "$printed" == *$'\r' ]] || fail "talvex.exe $option does not end its lines in CR LF"
  printed=${printed//$'\r'/}
  [ "$printed" = "$("$native" "$option" 2>&1)" ] ||
    fail "talvex.exe $option prints \"$printed\", not what the native program prints"
done
echo "--version and --help print what the native program prints"

# --- with no console and no output to write to, a message box ---------------------------------
# Started by cmd's start, as from Explorer, the program has no standard handles: what it has to
# say (here about a bad option) comes in a message box, which Enter closes.
wine cmd /c start "" "$(windows_path "$program")" --bogus >/dev/null 2>&1 ||
  fail "cmd could not start talvex.exe"
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
[ -n "$box" ] || fail "talvex.exe --bogus started with nowhere to print showed no message box"
box_width=$(xwininfo -id "$box" | awk '/^ *Width/ {print $NF}')
[ "$box_width" -lt 640 ] || fail "talvex.exe --bogus opened a window $box_width wide, not a message box"
xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Return
for _ in $(seq 1 100); do
  [ -z "$(xdotool search --onlyvisible --name '^TALVEX$' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^TALVEX$' 2>/dev/null)" ] ||
  fail "Enter did not close the message box"
echo "with nowhere to print, a bad option was told in a message box"

# Starts the program (OPTIONS...) with its log in LOG; sets pid and window.
launch() {  # LOG PROGRAM [OPTION...]
  local log=$1
  shift
  launch_epoch=$(date +%s.%N)
  "$@" >"$log" 2>&1 &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^TALVEX$' | head -n 1)
  [ -n "$window" ] || fail "no TALVEX window appeared within 30 seconds: $(cat "$log")"
  xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"
}

# The update dialog: U, a beep (Ctrl+G), each of the three figures kept with Enter, then Y and
# Enter to save.
save_figures() {
  local key
  sleep_until 2
  for key in u ctrl+g Return Return Return y Return; do
    xdotool key --clearmodifiers "$key"
    sleep "$KEY_GAP"
  done
  sleep 1
}

# The window's size and place on the screen: WIDTHxHEIGHT+LEFT+TOP.
window_place() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {printf "%sx%s+%s+%s", w, h, x, y}'
}

quit_and_expect_zero() {  # LOG
  xdotool key --clearmodifiers q
  expect_ended_by_q "$pid" "$1"
  pid=
}

# --- the window against the simulator ----------------------------------------------------------
prepare_folder "$work/real"
launch "$work/window.log" wine "$program" --dir "$(windows_path "$work/real")"
sleep_until "$MAIN_SHOT_AFTER"
import -window "$window" "$work/main_real.png" || fail "no screenshot of the main screen"
xdotool key --clearmodifiers h
sleep "$HELP_SHOT_AFTER"
import -window "$window" "$work/help_real.png" || fail "no screenshot of the help menu"
xdotool key --clearmodifiers F11
sleep "$HELP_SHOT_AFTER"
import -window root "$work/full_screen_real.png" || fail "no screenshot of the full screen"
full_screen=$(window_place)
xdotool key --clearmodifiers alt+Return
sleep "$HELP_SHOT_AFTER"
windowed=$(window_place)
quit_and_expect_zero "$work/window.log"
frames_launched_at "$launch_epoch"
match_main_screen main "$work/main_real.png"
match_key_screen help "$work/help_real.png" "type h"
[ "$full_screen" = "1280x1024+0+0" ] || fail "after F11 the window is $full_screen, not the whole screen"
match_same_screen full_screen "$work/full_screen_real.png"
[ "$windowed" = "1280x960+0+32" ] || fail "after Alt+Enter the window is $windowed, not as it was"
echo "F11 showed the frame full screen, Alt+Enter brought the window back"

# --- the first start from the desktop: %APPDATA%\TALVEX, and a save there ---------------------
launch "$work/first.log" wine "$program"
save_figures
quit_and_expect_zero "$work/first.log"
folder=$appdata/TALVEX
for text in pork.txt 'S&L.txt'; do
  cmp -s "$folder/$text" "$(dirname "$program")/$text" ||
    fail "the first start did not copy $text from beside the program into %APPDATA%\\TALVEX"
done
[ -f "$folder/TALVEXIN.DAT" ] || fail "Y saved no TALVEXIN.DAT in %APPDATA%\\TALVEX"

prepare_folder "$work/native"
launch "$work/native.log" "$native" --dir "$work/native"
save_figures
quit_and_expect_zero "$work/native.log"
cmp "$folder/TALVEXIN.DAT" "$work/native/TALVEXIN.DAT" >/dev/null ||
  fail "TALVEXIN.DAT differs from the native program's: $(od -c "$folder/TALVEXIN.DAT" | head -n 3)"
echo "U, Enter three times and Y saved the native program's TALVEXIN.DAT in %APPDATA%\\TALVEX"

# --- a later start leaves the user's own text alone ---------------------------------------------
printf 'my own pork\r\n' >"$folder/pork.txt"
rm "$folder/S&L.txt"
launch "$work/later.log" wine "$program"
quit_and_expect_zero "$work/later.log"
[ "$(cat "$folder/pork.txt")" = $'my own pork\r' ] || fail "a later start replaced the user's pork.txt"
cmp -s "$folder/S&L.txt" "$(dirname "$program")/S&L.txt" || fail "a later start did not bring back S&L.txt"
echo "a later start kept the user's pork.txt and brought back the missing S&L.txt"
