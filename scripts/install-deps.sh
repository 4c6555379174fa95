#!/usr/bin/env bash
# Installs the Debian packages TALVEX needs to build, test and run (as root, or through sudo).
# Usage: scripts/install-deps.sh [run|package|test|web|load]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-data)
packages+=(libx11-dev libxrender-dev)  # the window on X11: its own wait and server-side scaling
# Making the package needs dpkg-shlibdeps; checking it, the Debian and freedesktop checkers.
if [ "${1:-run}" = package ] || [ "${1:-run}" = test ]; then
  packages+=(dpkg-dev file)
fi
if [ "${1:-run}" = test ]; then
  packages+=(lintian appstream desktop-file-utils)
fi
if [ "${1:-run}" = test ]; then
  packages+=(clang googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool imagemagick
             x11-utils)
  packages+=(libclang-rt-14-dev)  # clang's sanitizer runtimes and libFuzzer
  packages+=(faketime)  # the end-to-end test that steps the clock by whole days
fi
# The web build (scripts/build-web.sh): Debian's Emscripten with its optimiser, and acorn.
if [ "${1:-run}" = web ]; then
  packages+=(emscripten binaryen nodejs node-acorn)
fi
# The tests on two busy cores (scripts/test_under_load.sh): the load beside them.
if [ "${1:-run}" = load ]; then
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
echo "Installing Debian packages: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
