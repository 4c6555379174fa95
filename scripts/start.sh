#!/usr/bin/env bash
# Builds TALVEX and starts it in its own working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
if [ ! -x build/release/talvex ]; then
  echo "talvex: the window program is not built yet; scripts/test.sh runs the test suite." >&2
  exit 1
fi
exec build/release/talvex
