#!/usr/bin/env bash
# The programs built for Windows, run under Wine. The simulator against the native one on every
# comparison script (tests/web/compare_simulators.sh): the same dumps, figures, saved
# TALVEXIN.DAT, last line and exit status, byte for byte; then the Windows save's own rules: a
# folder named in Greek and Chinese, the read-only attribute, leftovers of killed saves, a data
# file another program holds (saved in place), kill -9 while saving. The
# native kit's probe: the local clock in several time zones as the native one reads it, and
# Ctrl+C. The Windows build (scripts/build-windows.sh) is brought up to date first; Wine gets a
# prefix of its own in that build folder, made once.
# Usage: under_wine.sh NATIVE_SIM NATIVE_KIT_PROBE WINDOWS_BUILD
# Exits 77 (skipped) where the Windows build is not configured or Wine is missing.
set -uo pipefail
usage="usage: $0 NATIVE_SIM NATIVE_KIT_PROBE WINDOWS_BUILD"
native=$(readlink -f "${1:?$usage}")
native_probe=$(readlink -f "${2:?$usage}")
build=${3:?$usage}
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ ! -f "$build/build.ninja" ]; then
  echo "SKIPPED: no Windows build in $build (scripts/build-windows.sh configures it)"
  exit 77
fi
if ! command -v wine >/dev/null; then
  echo "SKIPPED: Wine is missing (scripts/install-deps.sh windows installs it)"
  exit 77
fi
cmake --build "$build" --target talvex-sim native_kit_probe >/dev/null || {
  echo "FAILED: the Windows build of the simulator and the probe"
  exit 1
}

export WINEPREFIX
WINEPREFIX=$(cd "$build" && pwd)/wine-prefix
export WINEDEBUG=-all
# No Mono or Gecko: the programs need neither, and without this the prefix's making asks for them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# No display: the simulator opens no window, and Wine's first start needs none either.
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i >/dev/null 2>&1 || {
    echo "FAILED: wineboot could not make the prefix $WINEPREFIX"
    exit 1
  }
fi
# One Wine server for the whole test, kept running between the programs: a program started just as
# the last one's server was going away could end without a word (once, the clock probe did).
wineserver -w
wineserver -p

failures=0
TALVEX_SIM_RUNNER=wine "$root/tests/web/compare_simulators.sh" "$native" "$build/talvex-sim.exe" ||
  failures=$((failures + 1))

# The Windows save's own rules, each a run of the saving script in a folder set up for it.
exe=$(readlink -f "$build/talvex-sim.exe")
script=$root/tests/web/scripts/dialog_save.txt
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}
sample_folder() {  # FOLDER
  mkdir -p "$1" && cp "$root/data/pork.txt" "$root/data/S&L.txt" "$1/"
}

# A folder named in Greek and Chinese: the saved file and every output as the native program's.
sample_folder "$work/native"
(cd "$work/native" && "$native" --dir . "$script" >last-line.txt 2>&1)
foreign="$work/Ελληνικά 中文"
sample_folder "$foreign"
(cd "$foreign" && wine "$exe" --dir . "$script" >last-line.txt 2>&1)
diff -r "$work/native" "$foreign" >/dev/null ||
  fail "in a folder named in Greek and Chinese the Windows simulator writes other files"

# The read-only attribute (Wine shows a file without write permission so) write-protects the
# file, even for root: it stays byte for byte, with nothing beside it.
sample_folder "$work/read-only"
printf '1,2,3\r\n' >"$work/read-only/TALVEXIN.DAT"
chmod 444 "$work/read-only/TALVEXIN.DAT"
(cd "$work/read-only" && wine "$exe" --dir . "$script" >/dev/null 2>&1)
[ "$(od -An -c "$work/read-only/TALVEXIN.DAT" | tr -s ' ')" = " 1 , 2 , 3 \r \n" ] ||
  fail "a read-only TALVEXIN.DAT was written"
[ -z "$(find "$work/read-only" -name '.TALVEXIN.DAT.*')" ] ||
  fail "a failed save left its new file"

# What killed saves left is removed at the start; other names stay.
sample_folder "$work/leftovers"
touch "$work/leftovers/.TALVEXIN.DAT.0123456789abcdef" "$work/leftovers/.TALVEXIN.DAT.mine"
(cd "$work/leftovers" && wine "$exe" --dir . "$script" >/dev/null 2>&1)
[ ! -e "$work/leftovers/.TALVEXIN.DAT.0123456789abcdef" ] || fail "a leftover stayed"
[ -e "$work/leftovers/.TALVEXIN.DAT.mine" ] || fail "a file of another name was removed"

# Starts the probe in FOLDER with its ARGS in the background and sets probe_pid to its process;
# succeeds once the probe has printed WORD (within 10 s), as it does when its work has begun.
start_probe() {  # FOLDER WORD ARGS...
  local folder=$1 word=$2 said="$work/probe-$2.txt"
  shift 2
  rm -f "$said"
  (cd "$folder" && exec wine "$probe" "$@" >"$said" 2>&1) &
  probe_pid=$!
  for _ in $(seq 100); do
    grep -q "$word" "$said" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

hold_data_file() {  # FOLDER: sets holder, once it holds the data file
  start_probe "$1" holding hold TALVEXIN.DAT 20
  local started=$?
  holder=$probe_pid
  return "$started"
}

# A data file another program holds open, letting no one replace it (as an editor may): the move
# over it is refused, so the record goes in place, into the same file, cut to its length.
probe=$(readlink -f "$build/tests/native_kit_probe.exe")
sample_folder "$work/held"
printf '1,2,3\r\nand a tail longer than the record that replaces it\r\n' >"$work/held/TALVEXIN.DAT"
file_before=$(stat -c %i "$work/held/TALVEXIN.DAT")
if ! hold_data_file "$work/held"; then
  fail "the holder did not start"
else
  (cd "$work/held" && wine "$exe" --dir . "$script" >/dev/null 2>&1)
  cmp -s "$work/held/TALVEXIN.DAT" "$work/native/TALVEXIN.DAT" ||
    fail "the held data file does not hold the saved record alone"
  [ "$(stat -c %i "$work/held/TALVEXIN.DAT")" = "$file_before" ] ||
    fail "the held data file was replaced, not written in place"
  [ -z "$(find "$work/held" -name '.TALVEXIN.DAT.*')" ] || fail "the save in place left a new file"
fi
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

# kill -9 while saving, over and over (the probe saves a long and a short record in turn): the
# data file holds one record whole; then what the killed saves left is removed, as at a start.
# (Killed while saving in place, the moment a file emptied first would be empty is too short
# under Wine to be hit in a few kills: that order is held by the POSIX test of the same rule.)
long_record=$'483000000000,4217332692117,1.124922E+08\r\n'
short_record=$'1,2,3\r\n'
start_saver() {  # FOLDER: sets saver, once its save loop has started
  start_probe "$1" saving save-loop TALVEXIN.DAT
  local started=$?
  saver=$probe_pid
  return "$started"
}

# Each kill comes at a random moment within the first 0.2 s of the save loop.
saves_killed() {  # FOLDER
  local folder=$1 content
  for _ in 1 2 3 4 5; do
    if ! start_saver "$folder"; then
      fail "the saver did not start"
      kill -9 "$saver"
      wait "$saver" 2>/dev/null
      continue
    fi
    sleep "$(printf '0.%02d' $((RANDOM % 20)))"
    kill -9 "$saver"
    wait "$saver" 2>/dev/null
    content=$(cat "$folder/TALVEXIN.DAT"; echo .)
    content=${content%.}
    [ "$content" = "$long_record" ] || [ "$content" = "$short_record" ] ||
      fail "after kill -9 the data file holds \"$content\""
  done
}

# Another start in the same folder removes leftovers over and over while saves run: none of the
# saves is lost to it (the probe's save loop ends as soon as one fails).
mkdir -p "$work/cleaned"
printf '%s' "$short_record" >"$work/cleaned/TALVEXIN.DAT"
if ! start_saver "$work/cleaned"; then
  fail "the saver did not start"
  kill -9 "$saver"
else
  (cd "$work/cleaned" && wine "$probe" clean-loop TALVEXIN.DAT 3)
  if kill -0 "$saver" 2>/dev/null; then
    kill -9 "$saver"
  else
    fail "a save failed while another start removed leftovers"
  fi
fi
wait "$saver" 2>/dev/null

mkdir -p "$work/killed"
printf '%s' "$short_record" >"$work/killed/TALVEXIN.DAT"
saves_killed "$work/killed"
(cd "$work/killed" && wine "$probe" clean TALVEXIN.DAT)
[ -z "$(find "$work/killed" -name '.TALVEXIN.DAT.*')" ] || fail "killed saves' files stayed"

# The local clock: Windows' time zone (which Wine takes from TZ) gives the readings the C library
# gives, for moments of this era (Windows applies a zone's present rules to every year).
moments=(1704067200 1710054000 1710061200 1719835200 1730613600 1730620800 1743897600)
for zone in UTC America/New_York Europe/Berlin Asia/Kolkata Australia/Sydney; do
  expected=$(TZ=$zone "$native_probe" clock "${moments[@]}")
  got=$(TZ=$zone wine "$probe" clock "${moments[@]}" 2>&1 | tr -d '\r')
  [ "$got" = "$expected" ] || fail "the local clock in $zone: $(head -c 200 <<<"$got")"
done

# Ctrl+C through the console's events: Wine gives the program a console only on a terminal. The
# probe must say so itself: a process that Ctrl+C's default handler ends also ends with 0 there.
# Wine's console draws each character with escape sequences, a blank as a cursor move.
printf -v stop_command '%q ' wine "$probe" stop
script -qec "$stop_command" /dev/null >"$work/stop.txt" 2>&1
said=$(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/stop.txt" | tr -cd '[:alnum:]')
[ "$said" = stoprequested ] || fail "Ctrl+C did not reach the Windows stop handler: $said"

[ "$failures" -eq 0 ] && echo "the Windows save keeps its rules under Wine; clock and Ctrl+C as native"
exit $((failures > 0))
