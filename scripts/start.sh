#!/usr/bin/env bash
# Installs what TALVEX needs, builds it (Release) and starts it in its own working folder,
# ${XDG_DATA_HOME:-$HOME/.local/share}/talvex (made on first start, with the sample texts). The
# build says one line unless it fails, when its whole output follows; the launcher then says
# where the program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF >/dev/null
# Only the program: the simulator and the tests are for scripts/test.sh.
log=$build/start-build.log
if ! cmake --build "$build" -j "$(nproc)" --target talvex >"$log" 2>&1; then
  cat "$log" >&2
  echo "talvex: the window program could not be built (the output above is in $log);" \
    "scripts/test.sh runs the test suite." >&2
  exit 1
fi
echo "Built $build/talvex."
TALVEX_PROGRAM=$PWD/$build/talvex TALVEX_SAMPLES=$PWD/data exec packaging/talvex-launch
