#!/usr/bin/env bash
# Builds TALVEX with g++ and with clang++ and runs the whole test suite with each.
# Usage: scripts/test.sh          (TALVEX_COMPILERS="g++" scripts/test.sh for one compiler)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

jobs=$(nproc)
. scripts/sanitizer_env.sh
. scripts/test_builds.sh
for compiler in "${TEST_COMPILERS[@]}"; do
  build=$(test_build "$compiler")
  echo "=== $compiler: building in $build"
  configure_test_build "$compiler"
  cmake --build "$build" -j "$jobs"
  if [ "$compiler" = "${TEST_COMPILERS[0]}" ]; then
    # Before the first tests: each compiler's tests hold the Windows simulator under Wine against
    # the native one (tests/windows/under_wine.sh). Its build-time tool is this build's.
    echo "=== the Windows build (mingw-w64) in build/windows"
    TALVEX_JOBS=$jobs TALVEX_HOST_BUILD=$build scripts/build-windows.sh --no-install >/dev/null
  fi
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
TALVEX_JOBS=$jobs tests/packaging/check_windows_package.sh "$(fastest_test_build)"

if [[ " ${TEST_COMPILERS[*]} " == *" clang++ "* ]]; then
  echo "=== fuzzing each target for 20 s"
  TALVEX_FUZZ_BUILD=build/test-clang scripts/fuzz.sh 20
fi

# The web build against the native one, and the page in a real browser (TALVEX_WEB_TESTS=0 skips).
if [ "${TALVEX_WEB_TESTS:-1}" != 0 ]; then
  # Against the unsanitized simulator where there is one: it runs the same program faster.
  tests/web/run_web_tests.sh "$(fastest_test_build)/talvex-sim"
fi
