#!/usr/bin/env bash
# The launcher: makes the user's folder, stocks it with the sample texts without overwriting the
# user's own, says where it runs, and starts the program with --dir FOLDER followed by its own
# arguments; --help and --version reach the program without any of that. A copy that fails (a
# full disk, a file size limit) leaves nothing behind and stops the start. A folder the user
# names with --dir is the one it says and runs in. Names reach the terminal escaped, in the
# simulator's notation (checked against TALVEX_SIM where it is given).
# Usage: tests/packaging/launcher_test.sh SOURCE_ROOT [TALVEX_SIM]
set -uo pipefail
source_root=${1:?usage: launcher_test.sh SOURCE_ROOT [TALVEX_SIM]}
sim=${2:-}
launcher=$source_root/packaging/talvex-launch
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "launcher_test: $1" >&2
  failures=$((failures + 1))
}

# A stand-in for the program that records its arguments, one a line.
program=$scratch/program
cat >"$program" <<'PROGRAM'
#!/bin/sh
printf '%s\n' "$@"
PROGRAM
chmod +x "$program"
samples=$scratch/samples
mkdir -p "$samples"
printf 'pork sample\r\n' >"$samples/pork.txt"
printf 'S&L sample\r\n' >"$samples/S&L.txt"

launch() {  # XDG_DATA_HOME HOME ARGUMENT...
  local data_home=$1 home=$2
  shift 2
  XDG_DATA_HOME=$data_home HOME=$home TALVEX_PROGRAM=$program TALVEX_SAMPLES=$samples \
    sh "$launcher" "$@"
}

# A first start: the folder is made, both texts copied, the arguments passed on after --dir.
got=$(launch "$scratch/data" "$scratch/home" --fullscreen 'two words')
expected=$(printf '%s\n' --dir "$scratch/data/talvex" --fullscreen 'two words')
[ "$got" = "$expected" ] || fail "first start ran the program with: $got"
for text in pork.txt 'S&L.txt'; do
  cmp -s "$samples/$text" "$scratch/data/talvex/$text" || fail "$text was not copied"
done

# The user's own text stays as it is; a missing one is copied again.
printf 'my own pork\r\n' >"$scratch/data/talvex/pork.txt"
rm "$scratch/data/talvex/S&L.txt"
launch "$scratch/data" "$scratch/home" >/dev/null || fail "the second start failed"
grep -q 'my own pork' "$scratch/data/talvex/pork.txt" || fail "the user's pork.txt was overwritten"
[ -f "$scratch/data/talvex/S&L.txt" ] || fail "a removed S&L.txt was not copied again"

# An XDG_DATA_HOME that is not absolute, or none, means HOME/.local/share.
for data_home in relative/data ''; do
  got=$(launch "$data_home" "$scratch/home" | head -2 | tr '\n' ' ')
  [ "$got" = "--dir $scratch/home/.local/share/talvex " ] ||
    fail "XDG_DATA_HOME \"$data_home\" ran the program with: $got"
done
[ -f "$scratch/home/.local/share/talvex/pork.txt" ] || fail "no texts in HOME/.local/share/talvex"

# Samples larger than a few pages, for the copies that run out of room: pork.txt fits in 8 KiB,
# S&L.txt does not.
big=$scratch/big-samples
mkdir -p "$big"
head -c 2000 /dev/zero | tr '\0' 'p' >"$big/pork.txt"
head -c 20000 /dev/zero | tr '\0' 's' >"$big/S&L.txt"

launch_big() {  # XDG_DATA_HOME
  XDG_DATA_HOME=$1 HOME=$scratch/home TALVEX_PROGRAM=$program TALVEX_SAMPLES=$big \
    sh "$launcher" --fullscreen
}

# After a start that ran out of room: it failed without running the program, pork.txt is whole,
# and of S&L.txt nothing is left, neither cut short nor under a temporary name.
check_failed_copy() {  # WHAT FOLDER STATUS OUTPUT
  local what=$1 folder=$2 status=$3 output=$4
  [ "$status" -ne 0 ] || fail "$what: the start succeeded"
  [ -z "$output" ] || fail "$what: the program ran: $output"
  cmp -s "$big/pork.txt" "$folder/pork.txt" || fail "$what: pork.txt is not whole"
  local left
  left=$(find "$folder" -mindepth 1 -printf '%f ')
  [ "$left" = "pork.txt " ] || fail "$what: the folder holds: $left"
}
# The next start with room enough copies the missing sample whole and runs the program.
check_later_copy() {  # WHAT FOLDER OUTPUT
  cmp -s "$big/S&L.txt" "$2/S&L.txt" || fail "$1: the later start did not copy S&L.txt whole"
  [ "$(printf '%s' "$3" | head -1)" = --dir ] || fail "$1: the later start did not run the program"
}

# A file size limit of 8 KiB: cp is stopped part way through S&L.txt.
output=$(ulimit -f 8 && launch_big "$scratch/limited" 2>"$scratch/limited.err")
status=$?
check_failed_copy "size limit" "$scratch/limited/talvex" "$status" "$output"
grep -q "could not copy the sample S&L.txt" "$scratch/limited.err" ||
  fail "size limit: no message says what failed: $(cat "$scratch/limited.err")"
check_later_copy "size limit" "$scratch/limited/talvex" "$(launch_big "$scratch/limited")"

# A full disk: a file system of 16 KiB (four pages) in a mount namespace of its own, so that
# nothing stays mounted whatever becomes of the test. Where mounting is not allowed, only the
# size limit above is tried.
full=$scratch/full
mkdir -p "$full"
# shellcheck disable=SC2016  # "$1" is the inner shell's
if unshare -m --propagation private sh -c 'mount -t tmpfs -o size=16k tmpfs "$1"' sh "$full" \
  2>/dev/null; then
  export -f launch_big check_failed_copy check_later_copy
  export launcher program big scratch full
  # shellcheck disable=SC2016  # expanded by the inner shell
  inner_failures=$(unshare -m --propagation private bash -c '
    failures=0
    fail() { echo "launcher_test: $1" >&2; failures=$((failures + 1)); }
    mount -t tmpfs -o size=16k tmpfs "$full"
    output=$(launch_big "$full" 2>/dev/null)
    check_failed_copy "full disk" "$full/talvex" $? "$output"
    mount -o remount,size=1m "$full"
    check_later_copy "full disk" "$full/talvex" "$(launch_big "$full")"
    echo "$failures"')
  failures=$((failures + ${inner_failures:-1}))
else
  echo "launcher_test: no tmpfs may be mounted here; the full disk is tried as a size limit only"
fi

# The start says where the program runs, on standard error, as one line.
said=$(launch "$scratch/said" "$scratch/home" 2>&1 >/dev/null)
[ "$said" = "TALVEX runs in $scratch/said/talvex; Q ends it." ] || fail "the start said: $said"

# --help and --version go to the program alone: no folder is made and no text copied.
for question in --help -h --version; do
  got=$(launch "$scratch/asked" "$scratch/home" --fullscreen "$question" 2>&1)
  [ ! -e "$scratch/asked" ] || fail "$question made the folder"
  case $got in
    *--dir*) fail "$question ran the program in the folder: $got" ;;
  esac
  [ "$(printf '%s\n' "$got" | tail -2)" = "$(printf '%s\n' --fullscreen "$question")" ] ||
    fail "$question did not reach the program with the other arguments: $got"
done
usage=$(launch "$scratch/asked" "$scratch/home" --help)
[ "$(printf '%s\n' "$usage" | head -1)" = "usage: talvex-launch [OPTION...]" ] ||
  fail "--help names no usage of the launcher: $usage"

# A folder of the user's own: named, used as it is (neither made nor stocked), and the
# program started with the user's arguments alone. The word after --dir is its value, as the
# program reads it, even when it looks like an option.
mkdir -p "$scratch/own" "$scratch/--help"
for spelling in "--dir $scratch/own" "--dir=$scratch/own" "--dir $scratch/--help"; do
  folder=${spelling#--dir[ =]}
  # shellcheck disable=SC2086  # the spelling is split into its words on purpose
  set -- --fullscreen $spelling
  got=$(launch "$scratch/unused" "$scratch/home" "$@" 2>"$scratch/own.err")
  [ "$got" = "$(printf '%s\n' "$@")" ] || fail "$spelling ran the program with: $got"
  [ "$(cat "$scratch/own.err")" = "TALVEX runs in $folder; Q ends it." ] ||
    fail "$spelling: the start said: $(cat "$scratch/own.err")"
  [ ! -e "$scratch/unused" ] || fail "$spelling made the launcher's own folder"
  [ -z "$(find "$folder" -mindepth 1)" ] || fail "$spelling put texts into the user's folder"
done
# A folder that is not there: the program says so; the launcher claims nothing.
got=$(launch "$scratch/unused" "$scratch/home" --dir "$scratch/missing" 2>"$scratch/own.err")
[ "$got" = "$(printf '%s\n' --dir "$scratch/missing")" ] || fail "a missing --dir ran: $got"
[ ! -s "$scratch/own.err" ] || fail "a missing --dir: the start said: $(cat "$scratch/own.err")"

# Names with control characters (a terminal would retitle or clear itself), C1 controls and bytes
# outside UTF-8: what the launcher writes holds no control byte but its line ends, and shows each
# name in the simulator's notation.
escaped_cases=(
  "$(printf '/x/\033]2;PWNED\a\033[2J')|/x/\\x1B]2;PWNED\\x07\\x1B[2J"
  "$(printf '/t\tn\nr\rdel\177')|/t\\tn\\nr\\rdel\\x7F"
  "$(printf '/c1\302\233stray\377\200cut\342\202')|/c1\\u009Bstray\\xFF\\x80cut\\xE2\\x82"
  "$(printf '/long\340\200\257surrogate\355\240\200')|/long\\xE0\\x80\\xAFsurrogate\\xED\\xA0\\x80"
  "$(printf '/plain \303\251\342\202\254 back\\slash|/plain \303\251\342\202\254 back\\slash')"
)
only_line_ends() {  # TEXT
  [ -z "$(printf '%s' "$1" | LC_ALL=C tr -d '\n' | LC_ALL=C tr -d '\040-\176\200-\377' |
    od -An -c)" ] && ! printf '%s' "$1" | LC_ALL=C grep -q "$(printf '\302[\200-\237]')"
}
for entry in "${escaped_cases[@]}"; do
  name=${entry%%|*}
  expected=${entry#*|}
  said=$(launch "$scratch/x$name" "$scratch/home" 2>&1 >/dev/null)
  [ "$said" = "TALVEX runs in $scratch/x$expected/talvex; Q ends it." ] ||
    fail "XDG_DATA_HOME $expected: the start said: $said"
  only_line_ends "$said" || fail "XDG_DATA_HOME $expected: a control byte reached the terminal"
  usage=$(launch "$scratch/x$name" "$scratch/home" --help 2>&1)
  printf '%s\n' "$usage" | grep -qF "Runs talvex in $scratch/x$expected/talvex " ||
    fail "XDG_DATA_HOME $expected: --help said: $usage"
  only_line_ends "$usage" || fail "XDG_DATA_HOME $expected: a control byte in --help"
  mkdir -p "$scratch/own$name"
  said=$(launch "$scratch/unused" "$scratch/home" --dir "$scratch/own$name" 2>&1 >/dev/null)
  [ "$said" = "TALVEX runs in $scratch/own$expected; Q ends it." ] ||
    fail "--dir $expected: the start said: $said"
  if [ -n "$sim" ]; then
    said=$("$sim" --dir "$scratch/missing$name" - </dev/null 2>&1 | head -n 1)
    [ "$said" = "talvex-sim: cannot run in the folder \"$scratch/missing$expected\": No such file or directory" ] ||
      fail "the simulator shows $expected otherwise: $said"
  fi
done
[ -n "$sim" ] || echo "launcher_test: no simulator given; its notation is taken as written here"

[ "$failures" -eq 0 ]
