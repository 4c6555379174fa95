#!/usr/bin/env bash
# The tests that hold the real window and the real page against the simulator, and the window's
# own tests, run again and again on two busy cores: stress-ng's two CPU hogs and the tests pinned
# to the same cores 0 and 1, as on a loaded two-core CI machine. Says how many runs of each test
# passed; any failure fails it, and the failing runs' output is kept.
#
# Usage: scripts/test_under_load.sh [RUNS]   (20 by default)
# Builds what scripts/test.sh builds (TALVEX_COMPILERS, default "g++ clang++"; TALVEX_JOBS) and the
# web page, then runs, one at a time, every end-to-end test of each build, its window tests and
# the browser tests that compare the page with its simulator; the browser tests that need no
# simulator run once a round. TALVEX_LOAD_CORES names other cores than 0,1 (two lanes on other
# cores can so run side by side); TALVEX_LOAD_BUILT=1 skips the builds, for a lane started
# after another has built.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
runs=${1:-20}
jobs=${TALVEX_JOBS:-4}
cores=${TALVEX_LOAD_CORES:-0,1}
hogs=$(tr , '\n' <<<"$cores" | wc -l)

scripts/install-deps.sh load || exit 1
. scripts/sanitizer_env.sh
. scripts/test_builds.sh
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"  # acorn, for emcc

builds=()
built=${TALVEX_LOAD_BUILT:-0}
for compiler in "${TEST_COMPILERS[@]}"; do
  build=$(test_build "$compiler")
  builds+=("$build")
  [ "$built" = 1 ] && continue
  configure_test_build "$compiler" || exit 1
  cmake --build "$build" -j "$jobs" >/dev/null || { echo "the $compiler build failed" >&2; exit 1; }
done
if [ "$built" != 1 ]; then
  TALVEX_JOBS=$jobs TALVEX_WERROR=ON scripts/build-web.sh >/dev/null || { echo "the web build failed" >&2; exit 1; }
  tests/web/install_browser.sh >/dev/null || exit 1
fi

kept=$(mktemp -d "${TMPDIR:-/tmp}/talvex-under-load.XXXXXX")
taskset -c "$cores" stress-ng --cpu "$hogs" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null' EXIT

declare -A passed=()
failures=0
# NAME COMMAND...: one run of a test on the busy cores; its output kept when it fails.
run_one() {
  local name=$1 log
  shift
  log="$kept/$(tr '/ ' '__' <<<"$name").$round.log"
  # A guard against a hung test stalling every run after it, far beyond any test's time.
  if taskset -c "$cores" timeout -k 10 1200 "$@" >"$log" 2>&1; then
    passed[$name]=$(( ${passed[$name]:-0} + 1 ))
    rm -f "$log"
  else
    passed[$name]=${passed[$name]:-0}
    failures=$((failures + 1))
    echo "run $round: $name FAILED (output in $log)"
  fi
}

started=$(date +%s)
for round in $(seq 1 "$runs"); do
  for build in "${builds[@]}"; do
    for test in $(ctest --test-dir "$build" -N -R '^end_to_end\.' | sed -n 's/^ *Test *#[0-9]*: //p'); do
      run_one "$build $test" ctest --test-dir "$build" -R "^${test//./\\.}\$" --output-on-failure
    done
    run_one "$build talvex_window_tests" "$build/tests/talvex_window_tests" --gtest_brief=1
    run_one "$build compare_look_test" node tests/web/compare_look_test.mjs "$build/talvex-sim"
    for test in browser layout touch own_text; do
      run_one "$build ${test}_test" node "tests/web/${test}_test.mjs" build/web "$build/talvex-sim"
    done
  done
  for test in offline accessibility storage; do
    run_one "web ${test}_test" node "tests/web/${test}_test.mjs" build/web
  done
  echo "run $round of $runs done, $(( $(date +%s) - started )) s in, $failures failed so far"
done

echo "=== $runs runs on cores $cores beside stress-ng --cpu $hogs:"
while IFS= read -r name; do
  echo "  $name: ${passed[$name]} of $runs passed"
done < <(printf '%s\n' "${!passed[@]}" | sort)
[ "$failures" -eq 0 ] && rm -rf "$kept"
[ "$failures" -eq 0 ]
