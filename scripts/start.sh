#!/usr/bin/env bash
# Installs what TALVEX needs, builds it (Release) and starts it in its own working folder,
# ${XDG_DATA_HOME:-$HOME/.local/share}/talvex (made on first start, with the sample texts).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF >/dev/null
# Only the program: the simulator and the tests are for scripts/test.sh.
if ! cmake --build build/release -j "$(nproc)" --target talvex; then
  echo "talvex: the window program could not be built; scripts/test.sh runs the test suite." >&2
  exit 1
fi
TALVEX_PROGRAM=$PWD/build/release/talvex TALVEX_SAMPLES=$PWD/data exec packaging/talvex-launch
