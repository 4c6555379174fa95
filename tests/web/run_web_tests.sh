#!/usr/bin/env bash
# The web build's tests, run by scripts/test.sh after the native builds: the Node simulator must
# agree byte for byte with the native one, the number tables must pass under Node, and the page
# must show in headless Chromium and Firefox what the simulator draws, at every size, embedded,
# offline, and with no accessibility violations (and by touch in Chromium); one wrong pixel must
# fail the comparison in each; its storage must keep every file whole across tabs, reloads and
# failing stores.
#
# Usage: tests/web/run_web_tests.sh NATIVE_TALVEX_SIM
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 NATIVE_TALVEX_SIM" >&2
  exit 2
fi
native_sim=$(readlink -f "$1")
cd "$(dirname "$0")/../.."
jobs=${TALVEX_JOBS:-$(nproc)}
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"  # acorn, for emcc

# The page's tests in the browser TALVEX_BROWSER names (Chromium where it names none); with
# --touch, the touch test too.
page_tests() {  # [--touch]
  node tests/web/browser_test.mjs build/web "$native_sim"
  node tests/web/layout_test.mjs build/web "$native_sim"
  if [ "${1:-}" = --touch ]; then
    node tests/web/touch_test.mjs build/web "$native_sim"
  fi
  node tests/web/own_text_test.mjs build/web "$native_sim"
  node tests/web/offline_test.mjs build/web
  node tests/web/accessibility_test.mjs build/web
  tests/web/wrong_pixel_fails.sh build/web "$native_sim"
  node tests/web/browser_gone_test.mjs
}

echo "=== web: building the page and the Node simulator"
# The native build that holds the simulator also has the host tools the web build runs.
native_build=$(dirname "$native_sim")
if [ -x "$native_build/psf_font_table" ] && [ -f "$native_build/build.ninja" ]; then
  export TALVEX_HOST_BUILD=$native_build
fi
TALVEX_JOBS=$jobs TALVEX_WERROR=ON scripts/build-web.sh

echo "=== web: the native and the Node simulator on the same scripts"
tests/web/compare_simulators.sh "$native_sim" build/web-wasm/talvex-sim.js

echo "=== web: the number-text tables under Node"
emcmake cmake -S tests/web/numbers -B build/web-numbers -G Ninja \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
cmake --build build/web-numbers -j "$jobs"
node --no-experimental-fetch build/web-numbers/talvex_number_tests.js --gtest_brief=1

echo "=== web: the page's own logic under Node"
node --test tests/web/line_ends_test.mjs

echo "=== web: the browser tests' comparison, on the simulator's screens"
node tests/web/compare_look_test.mjs "$native_sim"

echo "=== web: the page in headless Chromium"
tests/web/install_browser.sh
page_tests --touch

# The same tests in Firefox (Debian's firefox-esr, through WebDriver BiDi), but for the touch
# test: a touch screen is emulated only through the DevTools protocol. Each test skips by name
# the DevTools calls it cannot make there (the offline and the storage test name theirs).
echo "=== web: the page in headless Firefox"
export TALVEX_BROWSER=firefox
page_tests
unset TALVEX_BROWSER

echo "=== web: the page's storage in headless Chromium and Firefox"
node tests/web/storage_test.mjs build/web
TALVEX_BROWSER=firefox node tests/web/storage_test.mjs build/web
