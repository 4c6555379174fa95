#!/usr/bin/env bash
# Builds the Debian package and checks it as a user and the archive would: lintian without
# errors, valid AppStream metadata and desktop entry, compressed manual pages, a kiosk unit that
# systemd accepts, and, unpacked into a scratch root, a working talvex --version, talvex-launch
# and talvex-sim.
# Usage: tests/packaging/check_package.sh   (from anywhere; uses build/package)
set -euo pipefail
cd "$(dirname "$0")/../.."

failures=0
fail() {
  echo "check_package: $1" >&2
  failures=$((failures + 1))
}

TALVEX_WERROR=ON scripts/package.sh >/dev/null
deb=$(ls build/package/talvex_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)
[ "$deb" = "build/package/talvex_${version}_amd64.deb" ] || fail "$deb is not named for $version"

echo "=== lintian $deb"
lintian --fail-on error --info "$deb" || fail "lintian reports errors"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream metadata is not valid"
desktop-file-validate "$root/usr/share/applications/talvex.desktop" ||
  fail "the desktop entry is not valid"

# The desktop entry's icon at every hicolor size, each as large as its folder says.
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/talvex.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size," || fail "no $size x $size icon"
done

# The hand-written histories name the version being packaged.
changelog_version=$(zcat "$root/usr/share/doc/talvex/changelog.gz" | sed -nE '1s/^talvex \(([^)]*)\).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the change log's last entry is $changelog_version, not $version"
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream metadata has no release $version"

# The licence, named by its SPDX identifier where a machine reads it: the copyright file in
# Debian's machine-readable format (with the font's source and licence) and the AppStream data.
copyright=$root/usr/share/doc/talvex/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-2.0-or-later' "$copyright" || fail "the copyright file names no GPL-2.0-or-later"
grep -q "console-data" "$copyright" || fail "the copyright file does not name the font's source"
grep -q "<project_license>GPL-2.0-or-later</project_license>" \
  "$root"/usr/share/metainfo/*.metainfo.xml || fail "the AppStream metadata names no project licence"

# Manual pages as Debian wants them: gzip -9 without a name or time stamp in the header.
for page in man6/talvex.6.gz man6/talvex-launch.6.gz man1/talvex-sim.1.gz; do
  header=$(od -An -tx1 -N10 "$root/usr/share/man/$page" | tr -d ' \n')
  [ "${header:0:8}" = 1f8b0800 ] && [ "${header:8:8}" = 00000000 ] && [ "${header:16:2}" = 02 ] ||
    fail "$page is not compressed with gzip -9n (header $header)"
done

# The kiosk unit as systemd reads it: every line understood, the programs it starts there.
unit="$root/usr/share/doc/talvex/examples/talvex-kiosk@.service"
if [ ! -f "$unit" ]; then
  fail "the package holds no kiosk unit"
elif ! verified=$(systemd-analyze verify --man=no "$unit" 2>&1) || [ -n "$verified" ]; then
  fail "systemd-analyze verify finds fault with the kiosk unit: $verified"
else
  echo "the kiosk unit verifies"
fi

echo "=== the unpacked programs"
[ "$("$root/usr/bin/talvex" --version)" = "talvex $version" ] || fail "talvex --version is wrong"
"$root/usr/bin/talvex" --help | grep -q -- '--fullscreen' || fail "talvex --help lists no options"
status=0
"$root/usr/bin/talvex" --no-such-option 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ends talvex with $status, not 2"

# The launcher answers --version without making the user's folder; started, it makes the folder
# from the unpacked samples and hands it on with --dir (here to a program that finds no display).
home=$root/home
launched=$(XDG_DATA_HOME="$home" "$root/usr/bin/talvex-launch" --version)
[ "$launched" = "talvex $version" ] || fail "talvex-launch --version printed \"$launched\""
[ ! -e "$home/talvex" ] || fail "talvex-launch --version made the folder"
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$home" \
  "$root/usr/bin/talvex-launch" 2>&1) && fail "talvex started without a display"
[[ "$said" == "TALVEX runs in $home/talvex; Q ends it."* ]] || fail "talvex-launch said: $said"
for text in pork.txt 'S&L.txt'; do
  cmp -s "$home/talvex/$text" "$root/usr/share/talvex/$text" || fail "the launcher did not copy $text"
done

# The simulator on the sample texts: the pork pager opened, closed, then Q.
work=$root/work
mkdir -p "$work"
cp "$root/usr/share/talvex/pork.txt" "$work/"
printf '%s\n' 'wait 3' 'type p' 'wait 1' 'shot pager.png' 'type r' 'wait 3' 'type q' 'wait 1' \
  'figures end.json' >"$work/run.txt"
ran=$(cd "$work" && "$root/usr/bin/talvex-sim" --dir . run.txt) || fail "talvex-sim failed"
[ "$ran" = "ended by the program" ] || fail "talvex-sim printed \"$ran\""
file "$work/pager.png" | grep -q 'PNG image data, 640 x 480' || fail "no 640 x 480 shot from talvex-sim"
grep -q '"date": "03-10-1993"' "$work/end.json" || fail "the figures file lacks the start date"

[ "$failures" -eq 0 ] || exit 1
echo "check_package: $deb ($(stat -c %s "$deb") bytes) passes"
