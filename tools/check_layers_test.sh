#!/usr/bin/env bash
# The layering check itself: on a copy of the sources it must pass, and it must fail for each
# planted include that points up, names no layer, or brings SDL into the core.
# Usage: tools/check_layers_test.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_layers_test.sh SOURCE_ROOT}
check=$root/tools/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# expect STATUS FILE LINE: with LINE appended to FILE (relative to src/), the check exits STATUS.
expect() {
  local status=$1 file=$2 line=$3
  rm -rf "$scratch/src" && cp -r "$root/src" "$scratch/src"
  [ -n "$file" ] && echo "$line" >>"$scratch/src/$file"
  bash "$check" "$scratch" >/dev/null
  local got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL: '$line' in ${file:-nothing}: exit $got, expected $status"
    failures=$((failures + 1))
  fi
}

expect 0 "" ""
expect 0 clock/run_clock.cpp '#include "state/program.h"'
expect 1 state/program.h '#include "clock/commands.h"'
expect 1 numbers/rounding.h '#include "display/surface.h"'
expect 1 platform/pc_keys.cpp '#include "numbers/run_error.h"'
expect 1 screens/help_menu.cpp '#include "nowhere/thing.h"'
expect 1 display/drawing.cpp '#include <SDL.h>'

[ "$failures" -eq 0 ] && echo "the layering check catches what it should"
exit $((failures > 0))
