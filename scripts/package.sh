#!/usr/bin/env bash
# Builds the Debian package build/package/talvex_VERSION_amd64.deb from a Release build of the
# program and the simulator; its dependencies come from the libraries they link.
# Install it with: sudo apt install ./build/package/talvex_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package

build=build/package
# Debian's hardening: stack protector, fortified functions, a read-only relocation table.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/talvex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/talvex_*.deb
