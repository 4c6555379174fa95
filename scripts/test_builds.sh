# shellcheck shell=bash
# Sourced by the scripts that build and run the test suite (scripts/test.sh,
# scripts/test_under_load.sh): which builds there are and how each is configured.
#
#   TEST_COMPILERS             the compilers, from TALVEX_COMPILERS (default "g++ clang++")
#   test_build COMPILER        prints the build folder of COMPILER's test build
#   configure_test_build COMPILER
#                              configures it: warnings are errors, and the clang build is
#                              sanitized (the first report fails the test) and holds the fuzz
#                              targets
#   fastest_test_build         prints the build folder whose simulator runs fastest: the
#                              unsanitized g++ build where there is one

read -r -a TEST_COMPILERS <<<"${TALVEX_COMPILERS:-g++ clang++}"

test_build() {  # COMPILER
  echo "build/test-${1%++}"
}

configure_test_build() {  # COMPILER
  local extra=()
  [ "$1" = clang++ ] && extra=(-DTALVEX_SANITIZE=ON -DTALVEX_FUZZ=ON)
  cmake -S . -B "$(test_build "$1")" -G Ninja -DCMAKE_CXX_COMPILER="$1" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVEX_WERROR=ON "${extra[@]}" >/dev/null
}

fastest_test_build() {
  local compiler
  for compiler in "${TEST_COMPILERS[@]}"; do
    [ "$compiler" = g++ ] && { test_build g++; return; }
  done
  test_build "${TEST_COMPILERS[0]}"
}
