#!/usr/bin/env bash
# Installs what TALVEX needs, builds it (Release) and starts it in its own working folder,
# ${XDG_DATA_HOME:-$HOME/.local/share}/talvex (made on first start, with the sample texts). The
# build says one line unless it fails, when its whole output follows; the launcher then says
# where the program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
. scripts/quiet_steps.sh
build=build/release
begin_log "$build/start-build.log"
failed="talvex: the window program could not be built"
quietly "$failed" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF \
  -DTALVEX_BENCH=OFF
# Only the program: the simulator and the tests are for scripts/test.sh.
quietly "$failed" cmake --build "$build" -j "$(nproc)" --target talvex
echo "Built $build/talvex."
TALVEX_PROGRAM=$PWD/$build/talvex TALVEX_SAMPLES=$PWD/data exec packaging/talvex-launch
