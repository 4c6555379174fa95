#!/usr/bin/env bash
# Cross-builds TALVEX for 64-bit Windows with Debian's mingw-w64 into build/windows: today the
# simulator, build/windows/talvex-sim.exe (static: no DLL beside it). The glyph table's generator
# runs at build time, so it is built for this machine first: in the native build folder
# TALVEX_HOST_BUILD when one is given (the test run passes its own), else in build/windows-host.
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

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-windows.cmake" -DTALVEX_WINDOW=OFF \
  -DTALVEX_TESTS=ON -DTALVEX_BENCH=OFF -DTALVEX_HOST_FONT_TOOL="$font_tool" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
echo "$build/talvex-sim.exe"
