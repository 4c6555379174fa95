#!/usr/bin/env bash
# Writes the Windows packages' NOTICES.txt (with LF line ends) to standard output: the copyright
# and licence of every library linked into talvex.exe and talvex-sim.exe, each as the files on
# this machine hold it. The mingw-w64 and GCC libraries are found through the cross compiler the
# Windows build used and their texts are their Debian packages' copyright files; SDL's is the
# LICENSE.txt its own build installed from its source. A library or text not found, or empty,
# is an error, so no package leaves without its notices.
# Usage: scripts/windows-notices.sh WINDOWS_BUILD SDL_INSTALL VERSION
set -euo pipefail
shopt -s inherit_errexit

build=${1:?usage: $0 WINDOWS_BUILD SDL_INSTALL VERSION}
sdl=${2:?usage: $0 WINDOWS_BUILD SDL_INSTALL VERSION}
version=${3:?usage: $0 WINDOWS_BUILD SDL_INSTALL VERSION}

fail() {
  echo "windows-notices: $1" >&2
  exit 1
}

# The compiler CMake found for the build (a toolchain file's choice stays out of the cache).
compiler=$(find "$build/CMakeFiles" -maxdepth 2 -name CMakeCXXCompiler.cmake -print0 2>/dev/null |
  xargs -0 -r sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' | head -n 1 || true)
[ -n "$compiler" ] || fail "$build names no C++ compiler"

# The Debian packages that hold the LIBRARIES the compiler links ("NAME VERSION" a line), which
# must share one copyright file.
packages_of() {  # LIBRARY...
  local library path owner
  for library in "$@"; do
    path=$("$compiler" -print-file-name="$library")
    [ -f "$path" ] || fail "$compiler has no $library"
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | cut -d: -f1) ||
      fail "no Debian package holds $path"
    echo "$owner $(dpkg-query -W -f='${Version}' "$owner")"
  done | sort -u
}

# Each library: its heading, where its text comes from, and the text.
headings=()
sources=()
texts=()
add() {  # HEADING SOURCE TEXT_FILE
  [ -s "$3" ] || fail "the notice of $1, $3, is missing or empty"
  headings+=("$1")
  sources+=("$2")
  texts+=("$3")
}
add_package() {  # HEADING LIBRARY...
  local heading=$1 found name package_version copyright="" described=()
  shift
  found=$(packages_of "$@")
  while read -r name package_version; do
    described+=("$name $package_version")
    [ -z "$copyright" ] || [ "$copyright" = "$(readlink -f "/usr/share/doc/$name/copyright")" ] ||
      fail "$* come from packages with different copyright files"
    copyright=$(readlink -f "/usr/share/doc/$name/copyright")
  done <<<"$found"
  found=$(printf '%s and ' "${described[@]}")
  add "$heading" "Debian's ${found% and }: $copyright" "$copyright"
}

add_package "mingw-w64 C runtime and winpthreads" libmingw32.a libmingwex.a libmsvcrt.a \
  libwinpthread.a
add_package "GCC runtime: libgcc and libstdc++ (GCC Runtime Library Exception)" libgcc.a \
  libgcc_eh.a libstdc++.a
sdl_version=$(sed -n 's/^libsdl2 //p' "$sdl/built-from")
[ -n "$sdl_version" ] || fail "$sdl/built-from names no SDL version"
add "SDL $sdl_version" "Debian's libsdl2 $sdl_version source package: LICENSE.txt" \
  "$sdl/share/licenses/SDL2/LICENSE.txt"

rule=$(printf '=%.0s' {1..72})
system=$(sed -n 's/^PRETTY_NAME="\(.*\)"$/\1/p' /etc/os-release)
cat <<EOF
TALVEX $version for Windows: the notices of the libraries built in

talvex.exe and talvex-sim.exe each have these libraries linked into them. Each one's copyright
and licence follow as the system the programs were built on ships them: $system.

EOF
for index in "${!headings[@]}"; do
  echo "  $((index + 1)). ${headings[index]}"
done
echo
# Each text between a heading framed by two rules and one empty line after it.
for index in "${!headings[@]}"; do
  printf '%s\n%s\n%s\n%s\n\n' "$rule" "$((index + 1)). ${headings[index]}" \
    "From ${sources[index]}" "$rule"
  sed 's/\r$//' "${texts[index]}"
  echo
done
