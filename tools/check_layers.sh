#!/usr/bin/env bash
# Checks that the sources keep to their layers: each folder includes only its own layer and the
# layers below it, only the window platform (and the program's entry point) knows SDL, only the
# simulator knows libpng and only the web platform's browser side (and the page's entry point)
# Emscripten.
# Usage: tools/check_layers.sh [SOURCE_ROOT]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}/src" || exit 2

# Bottom to top; the README's layout section lists the same order.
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

if [ "$faults" -gt 0 ]; then
  echo "$faults layering fault(s)"
  exit 1
fi
echo "layers kept"
