#!/usr/bin/env bash
# The web build's tests, run by scripts/test.sh after the native builds: the Node simulator must
# agree byte for byte with the native one, the number tables must pass under Node, and the page
# must show in headless Chromium what the simulator draws.
#
# Usage: tests/web/run_web_tests.sh NATIVE_TALVEX_SIM
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 NATIVE_TALVEX_SIM" >&2
  exit 2
fi
native_sim=$(readlink -f "$1")
cd "$(dirname "$0")/../.."
if [ ! -x scripts/build-web.sh ]; then
  echo "=== web: skipped, this tree has no web build (scripts/build-web.sh)"
  exit 0
fi
jobs=${TALVEX_JOBS:-$(nproc)}
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"  # acorn, for emcc

echo "=== web: building the page and the Node simulator"
TALVEX_JOBS=$jobs scripts/build-web.sh

echo "=== web: the native and the Node simulator on the same scripts"
tests/web/compare_simulators.sh "$native_sim" build/web-wasm/talvex-sim.js

echo "=== web: the number-text tables under Node"
emcmake cmake -S tests/web/numbers -B build/web-numbers -G Ninja \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
cmake --build build/web-numbers -j "$jobs"
node --no-experimental-fetch build/web-numbers/talvex_number_tests.js --gtest_brief=1

echo "=== web: the browser tests' comparison, on the simulator's screens"
node tests/web/compare_look_test.mjs "$native_sim"

echo "=== web: the page in headless Chromium"
tests/web/install_browser.sh
node tests/web/browser_test.mjs build/web "$native_sim"
