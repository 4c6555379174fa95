#!/usr/bin/env bash
# The same program twice: every script of tests/web/scripts/ runs through the native simulator
# and through the simulator built for Node, each in a fresh folder holding the two sample texts
# (and the script's data file, if it names one), and the two folders must end up byte for byte
# the same: every dump, every figures file, the saved TALVEXIN.DAT, the simulator's last line
# and its exit status.
#
# Usage: compare_simulators.sh NATIVE_SIM NODE_SIM_JS [SCRIPT...]
#
# In place of the .js file, another simulator program can be held against the native one: it
# runs through TALVEX_SIM_RUNNER's words if set (the arm64 package's, say, with
# TALVEX_SIM_RUNNER="qemu-aarch64 -L /usr/aarch64-linux-gnu").
#
# A script's own lines starting with "#@" set up its run:
#   #@ options ARGS...   more arguments for the simulator (--date, --time)
#   #@ data FILE         tests/web/data/FILE becomes the script's TALVEXIN.DAT
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 NATIVE_SIM NODE_SIM_JS [SCRIPT...]" >&2
  exit 2
fi
native=$(readlink -f "$1")
node_sim=$(readlink -f "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=("$here"/scripts/*.txt)
NODE=${NODE:-node}
if [[ "$node_sim" == *.js ]]; then
  other=("$NODE" --no-experimental-fetch "$node_sim")
  other_name="the Node simulator"
  agreed="the native and the Node simulator agree"
else
  read -r -a other <<<"${TALVEX_SIM_RUNNER:-}"
  other+=("$node_sim")
  other_name="the other simulator (${other[*]})"
  agreed="the native simulator and ${other[*]} agree"
fi

work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] && echo "work folder kept: $work" || rm -rf "$work"' EXIT

# A folder as the program finds it beside itself: the two sample texts, perhaps a data file.
prepare_folder() {  # FOLDER DATA_FILE_OR_EMPTY
  mkdir -p "$1"
  cp "$root/data/pork.txt" "$root/data/S&L.txt" "$1/"
  [ -z "$2" ] || cp "$here/data/$2" "$1/TALVEXIN.DAT"
}

# The outputs a script names, so that two runs that wrote nothing cannot agree by accident.
named_outputs() {  # SCRIPT
  awk '$1 == "dump" || $1 == "figures" || $1 == "shot" { print $2 }' "$1"
}

failures=0
for script in "${scripts[@]}"; do
  script=$(readlink -f "$script")
  name=$(basename "$script" .txt)
  read -r -a options <<<"$(sed -n 's/^#@ options //p' "$script")"
  data=$(sed -n 's/^#@ data //p' "$script")
  prepare_folder "$work/$name/native" "$data"
  prepare_folder "$work/$name/node" "$data"
  (cd "$work/$name/native" && "$native" "${options[@]}" --dir . "$script" >last-line.txt 2>&1
   echo "exit $?" >>last-line.txt)
  (cd "$work/$name/node" &&
   "${other[@]}" "${options[@]}" --dir . "$script" >last-line.txt 2>&1
   echo "exit $?" >>last-line.txt)

  problem=
  if ! grep -qx "exit 0" "$work/$name/native/last-line.txt"; then
    problem="the native simulator failed: $(head -c 300 "$work/$name/native/last-line.txt")"
  fi
  while read -r output; do
    [ -n "$output" ] || continue
    if [ ! -s "$work/$name/native/$output" ]; then
      problem="the native simulator wrote no $output"
    elif [[ "$output" == *.dump ]] && [ "$(stat -c %s "$work/$name/native/$output")" -ne 307200 ]; then
      problem="$output is not a whole surface"
    fi
  done < <(named_outputs "$script")
  if [ -z "$problem" ] && ! differences=$(diff -r "$work/$name/native" "$work/$name/node" 2>&1); then
    problem="$other_name differs: $(head -c 600 <<<"$differences")"
  fi
  if [ -n "$problem" ]; then
    echo "FAILED $name: $problem" >&2
    failures=$((failures + 1))
    keep=$(mktemp -d "${TMPDIR:-/tmp}/talvex-sim-compare.XXXXXX")
    cp -r "$work/$name" "$keep/"
    echo "  both folders are kept in $keep/$name" >&2
  else
    echo "same: $name ($(named_outputs "$script" | wc -l) outputs$([ -f "$work/$name/native/TALVEXIN.DAT" ] && echo ', TALVEXIN.DAT'))"
  fi
done
if [ $failures -ne 0 ]; then
  echo "FAILED: $failures of ${#scripts[@]} scripts differ between the simulators" >&2
  exit 1
fi
echo "$agreed on all ${#scripts[@]} scripts"
