#!/usr/bin/env bash
# Cross-builds the arm64 package and checks it here, on amd64: named and made for arm64,
# lintian without errors, its programs built for 64-bit ARM, and its simulator, run under qemu,
# writing byte for byte what the native simulator writes for every script of the Node
# comparison (tests/web/compare_simulators.sh): the same figures to the last bit, which holds
# only while no multiply and add are fused into one rounding on ARM.
# Usage: tests/packaging/check_arm64_package.sh [NATIVE_SIM]   (default: the amd64 package's)
set -euo pipefail
cd "$(dirname "$0")/../.."

native=${1:-build/package/talvex-sim}
failures=0
fail() {
  echo "check_arm64_package: $1" >&2
  failures=$((failures + 1))
}
[ -x "$native" ] || { echo "check_arm64_package: no native simulator at $native" >&2; exit 1; }

TALVEX_WERROR=ON scripts/package.sh --arch arm64 >/dev/null
deb=$(ls build/package-arm64/talvex_*_arm64.deb)
version=$(dpkg-deb -f "$deb" Version)
[ "$deb" = "build/package-arm64/talvex_${version}_arm64.deb" ] || fail "$deb is not named for $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || fail "$deb is not made for arm64"

echo "=== lintian $deb"
lintian --fail-on error --info "$deb" || fail "lintian reports errors"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for program in talvex talvex-sim; do
  file "$root/usr/bin/$program" | grep -q 'ELF 64-bit LSB pie executable, ARM aarch64' ||
    fail "$program is not a 64-bit ARM program: $(file "$root/usr/bin/$program")"
done

echo "=== the arm64 programs under qemu"
qemu=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
[ "$("${qemu[@]}" "$root/usr/bin/talvex" --version)" = "talvex $version" ] ||
  fail "the arm64 talvex --version is wrong"
TALVEX_SIM_RUNNER="${qemu[*]}" tests/web/compare_simulators.sh "$native" "$root/usr/bin/talvex-sim" ||
  fail "the arm64 simulator's output differs from the native one's"

[ "$failures" -eq 0 ] || exit 1
echo "check_arm64_package: $deb ($(stat -c %s "$deb") bytes) passes"
