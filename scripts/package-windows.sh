#!/usr/bin/env bash
# Cross-builds TALVEX for 64-bit Windows and packs it (scripts/package.sh --windows runs this):
# build/package-windows/talvex-VERSION-windows-x64.zip, the portable one (the two programs, the
# sample texts, the licence, the notices of the libraries linked in (scripts/windows-notices.sh)
# and a short README, with CR LF line ends, in a folder of that name),
# and build/package-windows/talvex-VERSION-x64.msi, a per-user installer (packaging/windows/
# talvex.wxs). The programs are built in build/windows (scripts/build-windows.sh) on the static
# SDL that scripts/build-sdl-windows.sh keeps in build/sdl-windows. TALVEX_HOST_BUILD names a
# native build folder whose tools (the glyph table's generator, the icon drawer) are used.
# Prints the two packages' paths on one line.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows
sdl=$(scripts/build-sdl-windows.sh)
# The simulator, and the build-time tools for this machine.
scripts/build-windows.sh --no-install >/dev/null
host=${TALVEX_HOST_BUILD:-build/windows-host}
jobs=${TALVEX_JOBS:-$(nproc)}
cmake --build "$host" -j "$jobs" --target talvex-icons >/dev/null
build=${TALVEX_WINDOWS_BUILD:-build/windows}
cmake -S . -B "$build" -DTALVEX_WINDOW=ON -DTALVEX_WINDOWS_SDL="$sdl" \
  -DTALVEX_HOST_ICON_TOOL="$(readlink -f "$host/talvex-icons")" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
version=$(cat "$build/version.txt")

out=build/package-windows
name=talvex-$version-windows-x64
stage=$out/$name
rm -rf "$out"
mkdir -p "$stage"
cp "$build/talvex.exe" "$build/talvex-sim.exe" "$stage/"
# The symbols of the static libraries, which no user's machine needs, stay out.
x86_64-w64-mingw32-strip "$stage/talvex.exe" "$stage/talvex-sim.exe"
# The sample texts are the program's input, already in CR LF: copied byte for byte.
cp data/pork.txt 'data/S&L.txt' "$stage/"
# The other text files as Windows editors expect them: CR LF, whatever they have in the source
# tree.
crlf() {  # SOURCE TARGET
  sed 's/\r$//; s/$/\r/' "$1" >"$2"
}
crlf LICENSE "$stage/LICENSE.txt"
scripts/windows-notices.sh "$build" "$sdl" "$version" >"$stage/NOTICES.unix"
crlf "$stage/NOTICES.unix" "$stage/NOTICES.txt"
rm "$stage/NOTICES.unix"
sed "s/@VERSION@/$version/" packaging/windows/README.txt | sed 's/\r$//; s/$/\r/' >"$stage/README.txt"
(cd "$out" && zip -q -X -r "$name.zip" "$name")

# The installer takes the same files, and the icon built into the program for its shortcut and
# its entry among the installed programs.
cp "$build/generated/talvex.ico" "$stage/talvex.ico"
wixl --arch x64 -D Version="$version.0" -D Files="$stage" -o "$out/talvex-$version-x64.msi" \
  packaging/windows/talvex.wxs
rm "$stage/talvex.ico"
echo "$out/$name.zip $out/talvex-$version-x64.msi"
