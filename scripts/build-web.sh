#!/usr/bin/env bash
# Builds TALVEX for the web with Debian's Emscripten and writes build/web/: index.html with its
# script, wasm and data files (any static host serves them as they are), and talvex.html, one
# self-contained page that also runs when opened straight from disk. Also builds the simulator
# for Node (build/web-wasm/talvex-sim.js), which the comparison tests run beside the native one.
# Usage: scripts/build-web.sh [--no-install]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --no-install ]; then
  scripts/install-deps.sh web
fi

host_build=build/web-host
wasm_build=build/web-wasm
out=build/web

# Node from elsewhere does not look where Debian keeps acorn, which emcc's JavaScript passes need.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The glyph generator runs at build time, so it is built for this machine, not for wasm.
mkdir -p "$host_build"
host_tool="$host_build/psf_font_table"
if [ ! -x "$host_tool" ] || [ tools/font/psf_font_table.cpp -nt "$host_tool" ] ||
   [ tools/font/psf_reader.cpp -nt "$host_tool" ]; then
  "${HOST_CXX:-c++}" -std=c++20 -O2 -Itools/font tools/font/psf_font_table.cpp \
    tools/font/psf_reader.cpp -lz -o "$host_tool"
fi

emcmake cmake -S . -B "$wasm_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_WINDOW=OFF \
  -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF -DTALVEX_HOST_FONT_TOOL="$PWD/$host_tool" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
cmake --build "$wasm_build" -j "${TALVEX_JOBS:-$(nproc)}"

# The site: exactly the files a static host needs, and the sizes a visitor downloads.
rm -rf "$out"
mkdir -p "$out"
cp "$wasm_build"/site/{index.html,talvex.js,talvex.wasm,talvex.data,talvex.html} "$out"/
echo "build/web/ (bytes, gzip -9 bytes):"
total=0
for file in "$out"/*; do
  raw=$(stat -c %s "$file")
  packed=$(gzip -9 -c "$file" | wc -c)
  printf '  %-12s %8d %8d\n' "$(basename "$file")" "$raw" "$packed"
  case $file in */talvex.html) ;; *) total=$((total + packed)) ;; esac
done
echo "  index.html with its files: $total bytes gzip; talvex.html stands alone"
echo "Node simulator: node --no-experimental-fetch $wasm_build/talvex-sim.js [options] SCRIPT"
