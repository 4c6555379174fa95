#!/usr/bin/env bash
# Builds the Debian package build/package/talvex_VERSION_amd64.deb from a Release build of the
# program and the simulator; its dependencies come from the libraries they link. With --arch arm64
# it cross-builds build/package-arm64/talvex_VERSION_arm64.deb instead, for ARM boards, with
# Debian's cross compilers and :arm64 libraries (cmake/toolchain-arm64.cmake).
# Install it with: sudo apt install ./build/package/talvex_*.deb
# With --windows it cross-builds the Windows programs instead and packs them as a zip and an MSI
# in build/package-windows (scripts/package-windows.sh).
# It says one line, the package it made, unless a step fails, when that step's whole output
# follows. TALVEX_WERROR=ON makes warnings errors, as the package checks ask: a user's newer
# compiler may warn where Debian 12's does not, and still makes a sound package.
# Usage: scripts/package.sh [--arch amd64|arm64 | --windows]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/quiet_steps.sh
werror=-DTALVEX_WERROR=${TALVEX_WERROR:-OFF}

arch=$(dpkg --print-architecture)
case "${1:-}" in
  --arch) arch=${2:?usage: $0 [--arch amd64|arm64]} ;;
  --arch=*) arch=${1#--arch=} ;;
  --windows) exec scripts/package-windows.sh ;;
  "") ;;
  *) echo "usage: $0 [--arch amd64|arm64 | --windows]" >&2; exit 2 ;;
esac

cross=()
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
  scripts/install-deps.sh package
  build=build/package
  begin_log "$build/package-build.log"
elif [ "$arch" = arm64 ]; then
  scripts/install-deps.sh arm64
  build=build/package-arm64
  begin_log "$build/package-build.log"
  # What runs during the build (the glyph-table generator, the icon drawer) is built for this
  # machine first.
  host=build/package-host
  quietly "$0: the build tools could not be built" cmake -S . -B "$host" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DTALVEX_WINDOW=OFF -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF "$werror"
  quietly "$0: the build tools could not be built" \
    cmake --build "$host" -j "${TALVEX_JOBS:-$(nproc)}" --target psf_font_table talvex-icons
  cross=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-arm64.cmake"
         -DTALVEX_HOST_FONT_TOOL="$PWD/$host/psf_font_table"
         -DTALVEX_HOST_ICON_TOOL="$PWD/$host/talvex-icons")
  # dpkg-buildflags and dpkg-shlibdeps (run by CPack) then answer for arm64.
  export DEB_HOST_ARCH=arm64
else
  echo "$0: no package for $arch (amd64 and arm64 are made)" >&2
  exit 2
fi

# Debian's hardening: stack protector, fortified functions, a read-only relocation table.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
failed="$0: the $arch package could not be built"
quietly "$failed" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxx_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DTALVEX_TESTS=OFF -DTALVEX_BENCH=OFF \
  "$werror" "${cross[@]}"
quietly "$failed" cmake --build "$build" -j "${TALVEX_JOBS:-$(nproc)}"
rm -f "$build"/talvex_*.deb
make_deb() { (cd "$build" && cpack -G DEB); }
quietly "$failed" make_deb
echo "Built $(ls "$build"/talvex_*.deb)."
