#!/usr/bin/env bash
# Measures what the web page costs: headless Chromium runs build/web/index.html for 60 s (or
# MEASURE_SECONDS) beside an idle page with one drawn canvas and a page that only paints three
# small rectangles nine times a second, in a 1280 x 1024 window and on a phone of 390 x 844 with
# the touch strip, and prints the browser's CPU (all its processes) on the page's main screen alone
# (the first half) and over the whole stretch, the time to the first frame, the bytes sent over
# loopback and the gzip sizes of build/web/: the served page with its manifest, icons and worker,
# and talvex.html alone.
# Usage: scripts/measure_web.sh        (run scripts/build-web.sh first, or it is run here)
#        scripts/measure_web.sh --table [SECONDS [PASSES]]
#   only the page's rows of the bench table (tests/web/measure_screens.mjs): its main screen and
#   its help menu beside the two controls, taking turns, on the cores BENCH_CORES (default the
#   machine's last two)
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/web/index.html ] || scripts/build-web.sh
tests/web/install_browser.sh

if [ "${1:-}" = --table ]; then
  last=$(($(nproc) - 1))
  cores=${BENCH_CORES:-$((last > 0 ? last - 1 : 0)),$last}
  exec taskset -c "$cores" node tests/web/measure_screens.mjs build/web "${2:-20}" "${3:-3}"
fi

echo "=== gzip -9 sizes of build/web/"
total=0
while read -r file; do
  size=$(stat -c %s "build/web/$file")
  packed=$(gzip -9c "build/web/$file" | wc -c)
  printf '%-28s %9d bytes  %8d gzip\n' "$file" "$size" "$packed"
  case "$file" in talvex.html) ;; *) total=$((total + packed)) ;; esac
done < <(cd build/web && find . -type f -printf '%P\n' | sort)
single=$(gzip -9c build/web/talvex.html 2>/dev/null | wc -c || echo 0)
aim=$((250 * 1024))
verdict() { [ "$1" -le "$aim" ] && echo "within the aim" || echo "OVER the aim"; }
echo "served page (all but talvex.html): $total bytes gzip (aim 250 KB = $aim): $(verdict "$total")"
echo "single-file talvex.html: $single bytes gzip: $(verdict "$single")"

echo "=== CPU, first frame and bytes (${MEASURE_SECONDS:-60} s each)"
node tests/web/measure_web.mjs build/web "${MEASURE_SECONDS:-60}"
