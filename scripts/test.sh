#!/usr/bin/env bash
# Builds TALVEX with g++ and with clang++ and runs the whole test suite with each.
# Usage: scripts/test.sh          (TALVEX_COMPILERS="g++" scripts/test.sh for one compiler)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

jobs=$(nproc)
# The Windows build first: the test run of each compiler holds its simulator under Wine against
# the native one (tests/windows/under_wine.sh).
echo "=== the Windows build (mingw-w64) in build/windows"
TALVEX_JOBS=$jobs scripts/build-windows.sh --no-install >/dev/null
# The clang build is sanitized (the first report fails the test) and holds the fuzz targets.
. scripts/sanitizer_env.sh
for compiler in ${TALVEX_COMPILERS:-g++ clang++}; do
  build="build/test-${compiler%++}"
  echo "=== $compiler: building in $build"
  extra=()
  [ "$compiler" = clang++ ] && extra=(-DTALVEX_SANITIZE=ON -DTALVEX_FUZZ=ON)
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${extra[@]}" >/dev/null
  cmake --build "$build" -j "$jobs"
  echo "=== $compiler: running the tests"
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
done

# The Debian package: one more Release build, then lintian, AppStream, desktop entry and the
# unpacked programs.
echo "=== the Debian package"
tests/packaging/check_package.sh
# The same package for ARM boards, cross-built; its simulator run under qemu against this one.
echo "=== the arm64 Debian package"
tests/packaging/check_arm64_package.sh build/package/talvex-sim

# The Windows zip and MSI, and the window program from the zip under Wine against the native
# one (the unsanitized build where there is one; its tools draw the icon and the glyph table).
echo "=== the Windows packages"
native_build=$build
[ -x build/test-g/talvex ] && native_build=build/test-g
TALVEX_JOBS=$jobs tests/packaging/check_windows_package.sh "$native_build"

if [[ " ${TALVEX_COMPILERS:-g++ clang++} " == *" clang++ "* ]]; then
  echo "=== fuzzing each target for 20 s"
  TALVEX_FUZZ_BUILD=build/test-clang scripts/fuzz.sh 20
fi

# The web build against the native one, and the page in a real browser (TALVEX_WEB_TESTS=0 skips).
if [ "${TALVEX_WEB_TESTS:-1}" != 0 ]; then
  # Against the unsanitized simulator where there is one: it runs the same program faster.
  sim="$build/talvex-sim"
  [ -x build/test-g/talvex-sim ] && sim=build/test-g/talvex-sim
  tests/web/run_web_tests.sh "$sim"
fi
