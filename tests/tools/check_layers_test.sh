#!/usr/bin/env bash
# The layering check itself: on a copy of the sources it must pass, and it must fail for each
# planted include that points up, names no layer, or brings SDL or the Windows API into the core, and for each
# planted folder that is no layer or that the build does not name.
# Usage: tests/tools/check_layers_test.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_layers_test.sh SOURCE_ROOT}
check=$root/tools/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A fresh copy of what the check reads: src/, the build files, and the sources of tests/.
fresh_copy() {
  rm -rf "$scratch/tree" && mkdir -p "$scratch/tree/tests"
  cp -r "$root/src" "$root/cmake" "$root/CMakeLists.txt" "$scratch/tree/"
  (cd "$root/tests" && find . -name node_modules -prune -o \
    \( -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt \) -print0 |
    xargs -0 cp --parents -t "$scratch/tree/tests")
}

failures=0
# expect STATUS [FILE LINE]...: with each LINE appended to its FILE (relative to the tree; the
# folder made when missing), the check exits STATUS.
expect() {
  local status=$1 planted=
  shift
  fresh_copy
  while [ $# -ge 2 ]; do
    mkdir -p "$(dirname "$scratch/tree/$1")"
    echo "$2" >>"$scratch/tree/$1"
    planted="$planted '$2' in $1;"
    shift 2
  done
  bash "$check" "$scratch/tree" >/dev/null
  local got=$?
  if [ "$got" -ne "$status" ]; then
    echo "FAIL:${planted:- nothing planted}: exit $got, expected $status"
    failures=$((failures + 1))
  fi
}

expect 0
expect 0 src/clock/run_clock.cpp '#include "state/program.h"'
expect 1 src/state/program.h '#include "clock/commands.h"'
expect 1 src/numbers/rounding.h '#include "display/surface.h"'
expect 1 src/platform/pc_keys.cpp '#include "numbers/run_error.h"'
expect 1 src/screens/help_menu.cpp '#include "nowhere/thing.h"'
expect 1 src/display/drawing.cpp '#include <SDL.h>'
# The Windows API in the state layer, or in the window platform outside a windows/ folder.
expect 1 src/state/data_file.cpp '#include <windows.h>'
expect 1 src/platform/native/local_clock.cpp '#include <windows.h>'
expect 0 src/platform/native/windows/local_time.cpp '#include <windows.h>'
# A folder that is no layer, even one with no include at all.
expect 1 src/extras/notes.h '// nothing yet'
# A folder inside a layer, or of tests, that no source list of the build names.
expect 1 src/platform/kiosk/kiosk.cpp 'int kiosk();'
expect 1 tests/platform/kiosk/kiosk_test.cpp 'int kioskTest();'
# Named in a comment only, it is still not built; named in a source list, it is.
expect 1 src/platform/kiosk/kiosk.cpp 'int kiosk();' CMakeLists.txt '# src/platform/kiosk'
expect 0 src/platform/kiosk/kiosk.cpp 'int kiosk();' \
  CMakeLists.txt 'talvex_folder_sources(KIOSK src/platform/kiosk)'

[ "$failures" -eq 0 ] && echo "the layering check catches what it should"
exit $((failures > 0))
