#!/usr/bin/env bash
# Cross-builds TALVEX for 64-bit Windows with Debian's mingw-w64 into build/windows: today the
# simulator, build/windows/talvex-sim.exe (static: no DLL beside it), and the window program too
# where the folder was set up for it (scripts/package-windows.sh does): a TALVEX_WINDOW already in
# its cache is kept, so a packaging run does not switch it off and on again. The glyph table's
# generator runs at build time, so it is built for this machine first: in the native build folder
# TALVEX_HOST_BUILD when a caller names one (so that it is not built twice), else in
# build/windows-host.
# Usage: scripts/build-windows.sh [--no-install]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --no-install ]; then
  scripts/install-deps.sh windows
fi

build=${TALVEX_WINDOWS_BUILD:-build/windows}
jobs=${TALVEX_JOBS:-$(nproc)}
if [ -z "${TALVEX_HOST_BUILD:-}" ]; then
  TALVEX_HOST_BUILD=build/windows-host
  cmake -S . -B "$TALVEX_HOST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_WINDOW=OFF \
    -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF >/dev/null
fi
cmake --build "$TALVEX_HOST_BUILD" -j "$jobs" --target psf_font_table >/dev/null
font_tool=$(readlink -f "$TALVEX_HOST_BUILD/psf_font_table")

window=(-DTALVEX_WINDOW=OFF)
if grep -q '^TALVEX_WINDOW:' "$build/CMakeCache.txt" 2>/dev/null; then
  window=()
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-windows.cmake" "${window[@]}" \
  -DTALVEX_TESTS=ON -DTALVEX_BENCH=OFF -DTALVEX_HOST_FONT_TOOL="$font_tool" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
echo "$build/talvex-sim.exe"
