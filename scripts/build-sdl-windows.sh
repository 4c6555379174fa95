#!/usr/bin/env bash
# Builds SDL 2 (2.26.5 in Debian 12) from Debian's own source package as a static library for 64-bit Windows
# (mingw-w64, cmake/toolchain-windows.cmake) and installs it in build/sdl-windows/install, which
# it prints. The source comes from the same Debian archive the machine's apt uses, through a
# deb-src list and apt state of its own in build/sdl-windows/apt: the machine's own lists are not
# touched. A second run finds the library built and does nothing.
# Usage: scripts/build-sdl-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."

folder=$PWD/build/sdl-windows
install=$folder/install
stamp=$install/built-from
if [ -f "$stamp" ] && [ -f "$install/lib/libSDL2.a" ]; then
  echo "$install"
  exit 0
fi

# The archive the machine's apt takes its binary packages from (the deb822 or the one-line form).
archive=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources \
  2>/dev/null | grep -v security | head -n 1)
if [ -z "$archive" ]; then
  archive=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
    /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1)
fi
[ -n "$archive" ] || { echo "build-sdl-windows: no Debian archive in the apt sources" >&2; exit 1; }
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

apt_state=$folder/apt
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$folder/source"
echo "deb-src $archive $codename main" >"$apt_state/sources.list"
apt_options=(-o Dir::Etc::SourceList="$apt_state/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$apt_state/lists" -o Dir::Cache="$apt_state/cache"
             -o APT::Sandbox::User="$(id -un)")
apt-get "${apt_options[@]}" update -qq
if ! ls "$folder"/source/libsdl2_*.orig.tar.gz >/dev/null 2>&1; then
  (cd "$folder/source" && apt-get "${apt_options[@]}" source --download-only -qq libsdl2)
fi
original=$(ls "$folder"/source/libsdl2_*.orig.tar.gz | head -n 1)
version=${original##*/libsdl2_}
version=${version%%+*}
version=${version%.orig.tar.gz}
rm -rf "$folder/SDL2-$version" "$folder/build"
tar -xzf "$original" -C "$folder"

# Only what the window uses: video with the window system's own image of the window (no
# renderer, no OpenGL, Direct3D or Vulkan), audio for the beep, events and timers. The joystick,
# haptic, sensor, power, locale and file-system parts stay out, as do SDL's tests: a third less
# to configure and build.
cmake -S "$folder/SDL2-$version" -B "$folder/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-windows.cmake" -DCMAKE_INSTALL_PREFIX="$install" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_OPENGL=OFF \
  -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_DIRECTX=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
  -DSDL_FILESYSTEM=OFF >"$folder/configure.log" 2>&1 ||
  { cat "$folder/configure.log" >&2; exit 1; }
cmake --build "$folder/build" -j "${TALVEX_JOBS:-$(nproc)}" >"$folder/build.log" 2>&1 ||
  { tail -n 40 "$folder/build.log" >&2; exit 1; }
cmake --install "$folder/build" >/dev/null
echo "libsdl2 $version" >"$stamp"
echo "$install"
