#!/usr/bin/env bash
# Builds TALVEX for the web with Debian's Emscripten and writes build/web/: index.html with its
# scripts, wasm and data files, icons, web app manifest and service worker (any static host serves
# them as they are), and talvex.html, one self-contained page that also runs when opened straight
# from disk. Also builds the simulator
# for Node (build/web-wasm/talvex-sim.js), which the comparison tests run beside the native one.
# It says one line unless a step fails, when that step's whole output follows; the sizes of the
# files a visitor downloads are in build/web-wasm/sizes.txt. TALVEX_WERROR=ON makes warnings
# errors (the web tests ask for it).
# Usage: scripts/build-web.sh [--no-install]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/quiet_steps.sh
werror=-DTALVEX_WERROR=${TALVEX_WERROR:-OFF}

if [ "${1:-}" != --no-install ]; then
  scripts/install-deps.sh web
fi

host_build=build/web-host
wasm_build=build/web-wasm
out=build/web

# Node from elsewhere does not look where Debian keeps acorn, which emcc's JavaScript passes need.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The glyph table's generator and the icon drawer run at build time, so they are built for this
# machine, not for wasm: in the native build folder TALVEX_HOST_BUILD when one is given (the test
# run passes its own), else in build/web-host.
jobs=${TALVEX_JOBS:-$(nproc)}
begin_log "$wasm_build/build.log"
failed="$0: the web page could not be built"
if [ -z "${TALVEX_HOST_BUILD:-}" ]; then
  TALVEX_HOST_BUILD=$host_build
  quietly "$failed" cmake -S . -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTALVEX_WINDOW=OFF -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF "$werror"
fi
quietly "$failed" cmake --build "$TALVEX_HOST_BUILD" -j "$jobs" --target psf_font_table talvex-icons
font_tool=$(readlink -f "$TALVEX_HOST_BUILD/psf_font_table")
icon_tool=$(readlink -f "$TALVEX_HOST_BUILD/talvex-icons")

quietly "$failed" emcmake cmake -S . -B "$wasm_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTALVEX_WINDOW=OFF -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF "$werror" \
  -DTALVEX_HOST_FONT_TOOL="$font_tool" -DTALVEX_HOST_ICON_TOOL="$icon_tool" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"
quietly "$failed" cmake --build "$wasm_build" -j "$jobs"

# The site: exactly the files a static host needs, and the sizes a visitor downloads.
rm -rf "$out"
mkdir -p "$out"
cp -r "$wasm_build"/site/. "$out"/
sizes=$wasm_build/sizes.txt
echo "build/web/ (bytes, gzip -9 bytes):" >"$sizes"
total=0
while read -r file; do
  raw=$(stat -c %s "$out/$file")
  packed=$(gzip -9 -c "$out/$file" | wc -c)
  printf '  %-28s %8d %8d\n' "$file" "$raw" "$packed" >>"$sizes"
  case $file in talvex.html) ;; *) total=$((total + packed)) ;; esac
done < <(cd "$out" && find . -type f -printf '%P\n' | sort)
echo "  index.html with its files: $total bytes gzip; talvex.html stands alone" >>"$sizes"
echo "Built build/web/ ($total bytes gzip; the files' sizes in $sizes) and the Node simulator" \
  "$wasm_build/talvex-sim.js."
