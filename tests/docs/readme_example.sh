#!/usr/bin/env bash
# Runs the README's example simulator script as the README tells a reader to: saved as
# main-screen.txt in a folder of its own (any folder, not the source tree), with the README's own
# command line run there. Its first shot must be docs/main-screen.png, pixel for pixel, every
# output it names must land in that folder, the figures file must end with a line end, and the
# committed picture must stay as it was.
# Usage: tests/docs/readme_example.sh SOURCE_ROOT TALVEX_SIM
set -uo pipefail
source_root=${1:?usage: readme_example.sh SOURCE_ROOT TALVEX_SIM}
sim=${2:?usage: readme_example.sh SOURCE_ROOT TALVEX_SIM}
readme=$source_root/README.md

# The indented block that starts with "# main-screen.txt", without its indent.
script=$(awk '/^    # main-screen\.txt$/ {inside = 1}
              inside && !/^    / {exit}
              inside {print substr($0, 5)}' "$readme")
# The indented command after it that runs talvex-sim.
command=$(awk '/^    # main-screen\.txt$/ {seen = 1}
               seen && /^    talvex-sim / {print substr($0, 5); exit}' "$readme")
if [ -z "$script" ] || [ -z "$command" ]; then
  echo "readme_example: no main-screen.txt example with its talvex-sim command in $readme" >&2
  exit 1
fi

committed=$source_root/docs/main-screen.png
committed_before=$(sha256sum <"$committed")
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
mkdir -p "$top/folder" "$top/bin" "$top/tmp"
printf '%s\n' "$script" >"$top/folder/main-screen.txt"
ln -s "$(readlink -f "$sim")" "$top/bin/talvex-sim"

output=$(cd "$top/folder" && PATH=$top/bin:$PATH TMPDIR=$top/tmp bash -c "$command" 2>&1)
status=$?
failures=0
fail() {
  echo "readme_example: $1" >&2
  failures=$((failures + 1))
}
[ "$status" -eq 0 ] || fail "\"$command\" ended with status $status: $output"
[ "$output" = "script finished" ] || fail "\"$command\" printed: $output"

# Every output the script names was written into the folder it ran in.
for output_file in $(printf '%s\n' "$script" | awk '$1 == "shot" || $1 == "figures" {print $2}'); do
  case $output_file in
    */*) fail "the example writes $output_file outside the folder it runs in" ;;
  esac
  [ -s "$top/folder/$output_file" ] || fail "the example wrote no $output_file"
done
figures=$(printf '%s\n' "$script" | awk '$1 == "figures" {print $2; exit}')
[ -n "$figures" ] && [ "$(tail -c 1 "$top/folder/$figures" | od -An -c | tr -d ' ')" = '\n' ] ||
  fail "the figures file $figures does not end with a line end"

made=$top/folder/$(printf '%s\n' "$script" | awk '$1 == "shot" {print $2; exit}')
if [ -s "$made" ] && ! cmp -s "$made" "$committed"; then
  # Equal bytes settle it; otherwise the pixels must be equal.
  differing=$(compare -metric AE "$made" "$committed" null: 2>&1)
  [ "$differing" = 0 ] || fail "docs/main-screen.png differs from the example's shot ($differing pixels)"
fi
[ "$(sha256sum <"$committed")" = "$committed_before" ] || fail "the example changed docs/main-screen.png"

[ "$failures" -eq 0 ]
