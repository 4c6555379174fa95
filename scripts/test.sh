#!/usr/bin/env bash
# Builds TALVEX with g++ and with clang++ and runs the whole test suite with each.
# Usage: scripts/test.sh          (TALVEX_COMPILERS="g++" scripts/test.sh for one compiler)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

jobs=$(nproc)
for compiler in ${TALVEX_COMPILERS:-g++ clang++}; do
  build="build/test-${compiler%++}"
  echo "=== $compiler: building in $build"
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$jobs"
  echo "=== $compiler: running the tests"
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
done

# The Debian package: one more Release build, then lintian, AppStream, desktop entry and the
# unpacked programs.
echo "=== the Debian package"
tests/packaging/check_package.sh

# The web build against the native one, and the page in a real browser (TALVEX_WEB_TESTS=0 skips).
if [ "${TALVEX_WEB_TESTS:-1}" != 0 ]; then
  tests/web/run_web_tests.sh "$build/talvex-sim"
fi
