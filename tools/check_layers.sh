#!/usr/bin/env bash
# Checks that the sources keep to their layers: each folder of src/ is a layer (or a folder
# inside one), each includes only its own layer and the layers below it, only the window platform
# (and the program's entry point) knows SDL, only the platform's windows/ folders know the Windows
# API, only the simulator knows libpng and only the web
# platform's browser side (and the page's entry point) Emscripten. Every folder of sources in src/
# and tests/ is named by the build, so that none is built, or left out, without a deliberate line.
# Usage: tools/check_layers.sh [SOURCE_ROOT]
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd) || exit 2
cd "$root/src" || exit 2

# Bottom to top; docs/layout.md lists the same order.
LAYERS=(platform numbers display state pictures screens clock app)

faults=0
fault() {
  echo "layering: $1"
  faults=$((faults + 1))
}

# The position of a layer in LAYERS, or nothing for a folder that is not a layer.
rank() {
  local i
  for i in "${!LAYERS[@]}"; do
    [ "${LAYERS[$i]}" = "$1" ] && echo "$i" && return
  done
}

for folder in *; do
  [ -d "$folder" ] || continue
  [ -n "$(rank "$folder")" ] || fault "$folder/ is not one of the layers: ${LAYERS[*]}"
done

for layer in "${LAYERS[@]}"; do
  [ -d "$layer" ] || continue
  own=$(rank "$layer")
  while IFS=: read -r file included; do
    target=$(rank "$included")
    if [ -z "$target" ]; then
      fault "$file includes $included/, which is not a layer"
    elif [ "$target" -gt "$own" ]; then
      fault "$file ($layer) includes $included/, a layer above it"
    fi
  done < <(find "$layer" \( -name '*.h' -o -name '*.cpp' \) -exec grep -H -o '#include "[a-z_]*/' {} + |
    sed -E 's|#include "([a-z_]+)/|\1|')
done

while IFS= read -r file; do
  case $file in
    platform/window/* | app/talvex_main.cpp) ;;
    *) fault "$file includes SDL" ;;
  esac
done < <(grep -rl "#include <SDL" . | sed "s|^\./||")

# The Windows API is known only in the folders of Windows' own calls inside the platform.
while IFS= read -r file; do
  case $file in
    platform/*/windows/* | platform/windows/*) ;;
    *) fault "$file includes windows.h" ;;
  esac
done < <(grep -rli "#include <windows.h>" . | sed "s|^\./||")

# PNG files are the simulator's business; the core links no libpng.
while IFS= read -r file; do
  case $file in
    app/sim/*) ;;
    *) fault "$file includes libpng" ;;
  esac
done < <(grep -rl "#include <png" . | sed "s|^\./||")

# Only the browser side of the web platform (and the page's entry point) knows Emscripten.
while IFS= read -r file; do
  case $file in
    platform/web/browser/* | app/web_main.cpp) ;;
    *) fault "$file includes Emscripten" ;;
  esac
done < <(grep -rl "#include <emscripten" . | sed "s|^\./||")

# The folders below FOLDER (itself included) that hold C++ sources, relative to it; what npm
# installs for the browser tests is none of ours.
source_folders() {  # FOLDER
  find "$1" -name node_modules -prune -o -name '*.cpp' -printf '%h\n' | sed -E "s|^$1/?||" |
    sort -u
}

# The build files' text without their comments: a folder named in a comment is not built.
build_text=$(sed 's/#.*//' "$root/CMakeLists.txt" "$root"/cmake/*.cmake)
test_build_text=$(sed 's/#.*//' "$root/tests/CMakeLists.txt")

# FOLDER (a pattern), or a file directly in it, is named in TEXT.
names() {  # TEXT FOLDER
  grep -qE "(^|[[:space:]\"(])$2(/[A-Za-z0-9_.]+)?([[:space:]\")]|$)" <<<"$1"
}

while IFS= read -r folder; do
  names "$build_text" "src/$folder" ||
    fault "src/$folder/ holds sources that no source list of the build names"
done < <(source_folders "$root/src" | grep -v '^$')
while IFS= read -r folder; do
  names "$test_build_text" "(tests/)?$folder" ||
    fault "tests/$folder/ holds sources that tests/CMakeLists.txt does not name"
done < <(source_folders "$root/tests" | grep -v '^$')

if [ "$faults" -gt 0 ]; then
  echo "$faults layering fault(s)"
  exit 1
fi
echo "layers kept"
