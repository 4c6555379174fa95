#!/usr/bin/env bash
# The simulator built for Windows, run under Wine, against the native one on every comparison
# script (tests/web/compare_simulators.sh): the same dumps, figures, saved TALVEXIN.DAT, last line
# and exit status, byte for byte. The Windows build (scripts/build-windows.sh) is brought up to
# date first; Wine gets a prefix of its own in that build folder, made once.
# Usage: sim_under_wine.sh NATIVE_SIM WINDOWS_BUILD
# Exits 77 (skipped) where the Windows build is not configured or Wine is missing.
set -uo pipefail
native=${1:?usage: $0 NATIVE_SIM WINDOWS_BUILD}
build=${2:?usage: $0 NATIVE_SIM WINDOWS_BUILD}
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ ! -f "$build/build.ninja" ]; then
  echo "SKIPPED: no Windows build in $build (scripts/build-windows.sh configures it)"
  exit 77
fi
if ! command -v wine >/dev/null; then
  echo "SKIPPED: Wine is missing (scripts/install-deps.sh windows installs it)"
  exit 77
fi
cmake --build "$build" --target talvex-sim >/dev/null || {
  echo "FAILED: the Windows build of the simulator"
  exit 1
}

export WINEPREFIX
WINEPREFIX=$(cd "$build" && pwd)/wine-prefix
export WINEDEBUG=-all
# No display: the simulator opens no window, and Wine's first start needs none either.
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i >/dev/null 2>&1 || {
    echo "FAILED: wineboot could not make the prefix $WINEPREFIX"
    exit 1
  }
fi

TALVEX_SIM_RUNNER=wine "$root/tests/web/compare_simulators.sh" "$native" "$build/talvex-sim.exe"
