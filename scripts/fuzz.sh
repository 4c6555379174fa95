#!/usr/bin/env bash
# Runs every fuzz target of fuzz/ for SECONDS (default 300) each, from a copy of its committed
# corpus (fuzz/corpus/NAME) with its dictionary (fuzz/NAME.dict). A broken property or a
# sanitizer report fails the run; the input that caused it is kept in BUILD/fuzz-findings/NAME.
# Usage: scripts/fuzz.sh [SECONDS]
#   TALVEX_FUZZ_BUILD=DIR takes the targets from a build made with -DTALVEX_FUZZ=ON (the test
#   command's clang build is one) instead of building build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
jobs=$(nproc)
build=${TALVEX_FUZZ_BUILD:+$(realpath "$TALVEX_FUZZ_BUILD")}
if [ -z "$build" ]; then
  scripts/install-deps.sh test
  build=$PWD/build/fuzz
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALVEX_FUZZ=ON -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF -DTALVEX_WINDOW=OFF >/dev/null
  cmake --build "$build" -j "$jobs"
fi
. scripts/sanitizer_env.sh

# The targets' scratch folders go to memory where it can, and away when the run is over.
scratch=$(mktemp -d -p "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")" talvex-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

run_target() {  # NAME
  # Absolute paths, since the targets change their current folder; each build its own, so that
  # two runs never share a corpus or a log.
  local name=$1 work="$build/fuzz-work/$1" findings="$build/fuzz-findings/$1"
  mkdir -p "$work/corpus" "$findings"
  cp fuzz/corpus/"$name"/* "$work/corpus/"
  if TMPDIR="$scratch" "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=4096 \
      -timeout=20 -dict="$PWD/fuzz/$name.dict" -artifact_prefix="$findings/" "$work/corpus" \
      >"$work/log" 2>&1; then
    echo "fuzz_$name: $(grep -Eo 'Done [0-9]+ runs' "$work/log" | tail -1) in ${seconds} s, no fault"
  else
    echo "fuzz_$name: FAILED (input kept in $findings; log $work/log):"
    grep -E 'property broken|ERROR|SUMMARY|escaped' "$work/log" | head -5
    return 1
  fi
}

failed=0
running=0
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
