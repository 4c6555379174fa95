#!/usr/bin/env bash
# Runs the README's example simulator script as the README tells a reader to: saved as
# main-screen.txt at the top of a copy of the source tree, with the README's own command line.
# The screenshot it makes must be docs/main-screen.png, pixel for pixel.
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

# The top of the source tree as far as the example touches it; the committed picture stays as is.
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
mkdir -p "$top/docs" "$top/bin" "$top/tmp"
printf '%s\n' "$script" >"$top/main-screen.txt"
ln -s "$(readlink -f "$sim")" "$top/bin/talvex-sim"

output=$(cd "$top" && PATH=$top/bin:$PATH TMPDIR=$top/tmp bash -c "$command" 2>&1)
status=$?
failures=0
fail() {
  echo "readme_example: $1" >&2
  failures=$((failures + 1))
}
[ "$status" -eq 0 ] || fail "\"$command\" ended with status $status: $output"
[ "$output" = "script finished" ] || fail "\"$command\" printed: $output"

# Every output the script names was written.
for output_file in $(printf '%s\n' "$script" | awk '$1 == "shot" || $1 == "figures" {print $2}'); do
  [ -s "$top/$output_file" ] || fail "the example wrote no $output_file"
done

committed=$source_root/docs/main-screen.png
made=$top/docs/main-screen.png
if [ -s "$made" ] && ! cmp -s "$made" "$committed"; then
  # Equal bytes settle it; otherwise the pixels must be equal.
  differing=$(compare -metric AE "$made" "$committed" null: 2>&1)
  [ "$differing" = 0 ] || fail "docs/main-screen.png differs from the example's shot ($differing pixels)"
fi

[ "$failures" -eq 0 ]
