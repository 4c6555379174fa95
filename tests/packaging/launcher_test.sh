#!/usr/bin/env bash
# The launcher: makes the user's folder, stocks it with the sample texts without overwriting the
# user's own, says where it runs, and starts the program with --dir FOLDER followed by its own
# arguments; --help and --version reach the program without any of that.
# Usage: tests/packaging/launcher_test.sh SOURCE_ROOT
set -uo pipefail
source_root=${1:?usage: launcher_test.sh SOURCE_ROOT}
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

[ "$failures" -eq 0 ]
