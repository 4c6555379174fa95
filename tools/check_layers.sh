#!/usr/bin/env bash
# Checks that the sources keep to their layers: each folder includes only the layers below it,
# and only the window platform (and the program's entry point) knows SDL.
# Usage: tools/check_layers.sh [SOURCE_ROOT]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}/src" || exit 2

faults=0
fault() {
  echo "layering: $1"
  faults=$((faults + 1))
}

# Prints "file: included-folder" for every project include of the given files.
included_folders() {
  grep -H -o '#include "[a-z_]*/' "$@" 2>/dev/null | sed -E 's|#include "([a-z_]+)/|\1|'
}

# check WHAT "ALLOWED FOLDERS" FILES...: every project include of FILES is from an allowed folder.
check() {
  local what=$1 allowed=$2
  shift 2
  while IFS=: read -r file folder; do
    [[ " $allowed " == *" $folder "* ]] || fault "$file ($what) includes $folder/"
  done < <(included_folders "$@")
}

check platform "platform" $(find platform -name '*.h' -o -name '*.cpp')
check display "platform display" display/*.h display/*.cpp
# The ground of the clock: the figures, the data file and the shared screen parts.
check "clock ground" "platform display clock" clock/program.h clock/debt_figures.* \
  clock/fiscal_calendar.* clock/data_file.* clock/screen_parts.*
check pictures "platform display clock pictures" pictures/*.h pictures/*.cpp
check screens "platform display clock pictures screens" screens/*.h screens/*.cpp

while IFS= read -r file; do
  case $file in
    platform/window/* | app/talvex_main.cpp) ;;
    *) fault "$file includes SDL" ;;
  esac
done < <(grep -rl "#include <SDL" . | sed "s|^\./||")

if [ "$faults" -gt 0 ]; then
  echo "$faults layering fault(s)"
  exit 1
fi
echo "layers kept"
