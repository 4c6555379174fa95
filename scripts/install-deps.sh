#!/usr/bin/env bash
# Installs the Debian packages TALVEX needs to build, test and run (as root, or through sudo).
# Usage: scripts/install-deps.sh [run|package|test|web|arm64|windows|load]
set -euo pipefail

group=${1:-run}
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-data)
packages+=(libx11-dev libxrender-dev)  # the window on X11: its own wait and server-side scaling
packages+=(libxext-dev)                 # the window on X11: its pixels through shared memory
packages+=(libxrandr-dev)             # the window on X11: the screen's changes of size
packages+=(libwayland-dev)             # the window on Wayland: asking the compositor for a seat
# Making the package needs dpkg-shlibdeps; checking it, the Debian and freedesktop checkers.
if [ "$group" = package ] || [ "$group" = test ] || [ "$group" = arm64 ]; then
  packages+=(dpkg-dev file)
fi
if [ "$group" = test ]; then
  packages+=(lintian appstream desktop-file-utils)
fi
if [ "$group" = test ]; then
  packages+=(clang googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick
             x11-utils)
  packages+=(libclang-rt-14-dev)  # clang's sanitizer runtimes and libFuzzer
  packages+=(faketime)  # the end-to-end test that steps the clock by whole days
  # The window's end-to-end tests: a window manager, Wayland (sway with its screenshots and
  # keys, weston without a seat), and the probe of the pointer and the screen saver.
  packages+=(openbox sway xwayland grim wtype jq weston libxfixes-dev libxss-dev)
  # The screen resized under the window: a nested X server that can be resized, and xrandr.
  packages+=(xserver-xephyr x11-xserver-utils)
  # The kiosk unit, checked by systemd-analyze against the programs it starts.
  packages+=(systemd cage)
fi
# The arm64 package (scripts/package.sh --arch arm64): cross compilers, the libraries for arm64
# beside the amd64 ones, and qemu to run its simulator here.
arm64_libraries=(libsdl2-dev libpng-dev zlib1g-dev libx11-dev libxext-dev libxrender-dev libxrandr-dev
                 libwayland-dev)
if [ "$group" = arm64 ] || [ "$group" = test ]; then
  packages+=(crossbuild-essential-arm64 qemu-user)
  for library in "${arm64_libraries[@]}"; do packages+=("$library:arm64"); done
fi
# The Windows build (scripts/build-windows.sh): Debian's mingw-w64 cross compilers for 64-bit
# Windows in their posix flavour only (cmake/toolchain-windows.cmake; the whole mingw-w64 set is
# three times the download), Wine to run the programs here, msitools for the installer, and what
# SDL's own build from Debian's source package needs (fetched by apt-get source, unpacked by
# dpkg-source).
if [ "$group" = windows ] || [ "$group" = test ]; then
  packages+=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
             binutils-mingw-w64-x86-64 wine wine64 msitools dpkg-dev xz-utils)
fi
# The Windows packages (scripts/package.sh --windows): the zip, and wixl for the MSI.
if [ "$group" = windows ] || [ "$group" = test ]; then
  packages+=(zip unzip wixl)
fi
# The web build (scripts/build-web.sh): Debian's Emscripten with its optimiser, and acorn; the
# browser tests' second engine, Firefox ESR (tests/web/install_browser.sh brings Chromium).
if [ "$group" = web ]; then
  packages+=(emscripten binaryen nodejs node-acorn firefox-esr)
fi
# The tests on two busy cores (scripts/test_under_load.sh): the load beside them.
if [ "$group" = load ]; then
  packages+=(stress-ng)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [[ " ${missing[*]}" == *":arm64"* ]]; then
  dpkg --print-foreign-architectures | grep -qx arm64 || "${as_root[@]}" dpkg --add-architecture arm64
  # A library for two architectures must be the same version in both: the amd64 one is named
  # too, so that apt moves it along in the same step rather than refusing or removing it.
  missing+=("${arm64_libraries[@]}")
fi
echo "Installing Debian packages: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null

for library in "${arm64_libraries[@]}"; do
  arm64_version=$(dpkg-query -W -f='${Version}' "$library:arm64" 2>/dev/null) || continue
  amd64_version=$(dpkg-query -W -f='${Version}' "$library:amd64")
  if [ "$arm64_version" != "$amd64_version" ]; then
    echo "install-deps: $library is $amd64_version for amd64 but $arm64_version for arm64" >&2
    exit 1
  fi
done
