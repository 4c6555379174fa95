#!/usr/bin/env bash
# Builds the Windows packages (scripts/package.sh --windows) and checks them here: the zip holds
# the two programs, the sample texts, the licence, the README and the notices in one folder, its
# texts with CR LF line ends, the notices the full copyright and licence text of each library
# linked in; the programs are 64-bit Windows programs that need no DLL beside them, the
# window program a desktop one with its manifest (per-monitor DPI awareness), version and icon
# built in; the MSI holds the same files for a per-user install with a Start-menu shortcut that
# carries the icon, and under Wine it installs them, lists itself among the installed programs and
# takes them away again. Then the zip's programs run under Wine against the native ones
# (windows_window_test.sh).
# Usage: tests/packaging/check_windows_package.sh NATIVE_BUILD
#   NATIVE_BUILD: a native build folder with the tests (talvex, talvex-sim, tests/frame_match),
#   whose build-time tools the cross build uses too.
set -euo pipefail
cd "$(dirname "$0")/../.."

native=$(readlink -f "${1:?usage: $0 NATIVE_BUILD}")
failures=0
fail() {
  echo "check_windows_package: $1" >&2
  failures=$((failures + 1))
}

packages=$(TALVEX_HOST_BUILD=$native scripts/package.sh --windows)
read -r zip msi <<<"$packages"
version=$(cat build/windows/version.txt)
[ "$zip" = "build/package-windows/talvex-$version-windows-x64.zip" ] || fail "the zip is $zip"
[ "$msi" = "build/package-windows/talvex-$version-x64.msi" ] || fail "the MSI is $msi"

work=$(mktemp -d)
trap 'WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
folder=talvex-$version-windows-x64
files=(talvex.exe talvex-sim.exe pork.txt 'S&L.txt' LICENSE.txt README.txt NOTICES.txt)

echo "=== the zip $zip"
expected=$( (echo "$folder/"; for file in "${files[@]}"; do echo "$folder/$file"; done) | sort)
[ "$(unzip -Z1 "$zip" | sort)" = "$expected" ] ||
  fail "the zip holds $(unzip -Z1 "$zip" | tr '\n' ' ')rather than $(tr '\n' ' ' <<<"$expected")"
unzip -q "$zip" -d "$work/zip"
for text in pork.txt 'S&L.txt' LICENSE.txt README.txt NOTICES.txt; do
  lines=$(wc -l <"$work/zip/$folder/$text")
  [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$work/zip/$folder/$text")" -eq "$lines" ] ||
    fail "$text in the zip does not end every line in CR LF"
done
cmp -s <(tr -d '\r' <"$work/zip/$folder/LICENSE.txt") LICENSE || fail "LICENSE.txt is not LICENSE"
for sample in pork.txt 'S&L.txt'; do
  cmp -s "$work/zip/$folder/$sample" "data/$sample" || fail "$sample in the zip is not data's"
done
grep -q "TALVEX $version for Windows" "$work/zip/$folder/README.txt" || fail "README.txt names no version"

echo "=== the notices"
# NOTICES.txt: after its preface, each library's heading and source framed by two rules, then
# its text and one empty line. Each section goes to a file of its own, numbered from 1.
rule=$(printf '=%.0s' {1..72})
mkdir -p "$work/notices"
tr -d '\r' <"$work/zip/$folder/NOTICES.txt" |
  awk -v rule="$rule" -v dir="$work/notices" '
    $0 == rule { framing = !framing; if (framing) sections++; next }
    { print > (dir "/" sections + 0) }'
grep -q "TALVEX $version for Windows" "$work/notices/0" 2>/dev/null || fail "NOTICES.txt names no version"
sdl_license=build/sdl-windows/install/share/licenses/SDL2/LICENSE.txt
sdl_version=$(sed -n 's/^libsdl2 //p' build/sdl-windows/install/built-from)
# Each library linked in: a word of its heading, the text its section must equal (a copyright
# file of Debian's when empty: the one its heading names) and a line of its licence.
notices=(
  "mingw-w64 C runtime||Files: mingw-w64-crt/crt/*"
  "winpthreads||Files: mingw-w64-libraries/winpthreads/*"
  "winpthreads|| Permission is hereby granted, free of charge, to any person obtaining"
  "libgcc||GCC RUNTIME LIBRARY EXCEPTION"
  "libstdc++||GCC RUNTIME LIBRARY EXCEPTION"
  "SDL $sdl_version|$sdl_license|This software is provided 'as-is', without any express or implied"
)
for notice in "${notices[@]}"; do
  IFS='|' read -r name source phrase <<<"$notice"
  section=""
  for file in "$work/notices"/[1-9]*; do
    if head -n 1 "$file" | grep -qF -- "$name"; then
      section=$file
      break
    fi
  done
  if [ -z "$section" ]; then
    fail "NOTICES.txt has no section for $name"
    continue
  fi
  if [ -z "$source" ]; then
    source=$(sed -n '2s/^From .*: \(\/usr\/share\/doc\/[^ ]*\/copyright\)$/\1/p' "$section")
  fi
  body=$work/notices/body
  lines=$(wc -l <"$section")
  head -n $((lines - 1)) "$section" | tail -n +4 >"$body"
  [ -s "$body" ] || fail "NOTICES.txt has an empty notice for $name"
  if [ -z "$source" ] || [ ! -s "$source" ] || ! cmp -s "$body" "$source"; then
    fail "the notice of $name in NOTICES.txt is not ${source:-a Debian copyright file} as it stands"
  fi
  grep -qxF -- "$phrase" "$body" || fail "the notice of $name lacks \"$phrase\""
done

echo "=== the programs"
# What Windows itself brings; anything else (the compiler's runtime, SDL) would have to lie beside.
system_dlls='^(KERNEL32|USER32|GDI32|SHELL32|ADVAPI32|OLE32|OLEAUT32|IMM32|WINMM|VERSION|SETUPAPI|msvcrt|api-ms-win-[a-z0-9-]+)\.dll$'
for program in talvex.exe talvex-sim.exe; do
  path=$work/zip/$folder/$program
  file "$path" | grep -q 'PE32+ executable.*x86-64' || fail "$program is not a 64-bit Windows program"
  x86_64-w64-mingw32-objdump -p "$path" | sed -n 's/^[[:space:]]*DLL Name: //p' >"$work/$program.dlls"
  unwanted=$(grep -Eiv "$system_dlls" "$work/$program.dlls" | tr '\n' ' ' || true)
  [ -z "$unwanted" ] || fail "$program needs DLLs that Windows does not bring: $unwanted"
done
file "$work/zip/$folder/talvex.exe" | grep -q '(GUI)' || fail "talvex.exe is not a desktop program"
file "$work/zip/$folder/talvex-sim.exe" | grep -q '(console)' || fail "talvex-sim.exe is not a console program"
exe=$work/zip/$folder/talvex.exe
grep -aq '<dpiAwareness[^>]*>PerMonitorV2' "$exe" || fail "talvex.exe has no per-monitor DPI awareness in its manifest"
strings -n 3 -el "$exe" | grep -qx "TALVEX national debt clock" || fail "talvex.exe has no version resource"
strings -n 3 -el "$exe" | grep -qx "$version" || fail "talvex.exe's version resource names no $version"
# The icon's largest image (a PNG) as the resources hold it, byte for byte.
icon=build/windows/generated/talvex.ico
count=$(od -An -tu2 -j4 -N2 "$icon" | tr -d ' ')
size=$(od -An -tu4 -j $((6 + 16 * (count - 1) + 8)) -N4 "$icon" | tr -d ' ')
offset=$(od -An -tu4 -j $((6 + 16 * (count - 1) + 12)) -N4 "$icon" | tr -d ' ')
tail -c +$((offset + 1)) "$icon" | head -c "$size" | od -An -v -tx1 | tr -d " \n" >"$work/icon.hex"
od -An -v -tx1 "$exe" | tr -d " \n" | grep -qF -f "$work/icon.hex" || fail "talvex.exe does not hold the icon"

echo "=== the installer $msi"
tables=$work/msi
mkdir -p "$tables"
for table in File Shortcut Directory Property; do
  msiinfo export "$msi" "$table" | tr -d '\r' >"$tables/$table.table"
done
msiinfo extract "$msi" Icon.talvex.ico >"$tables/talvex.ico"
cmp -s "$tables/talvex.ico" build/windows/generated/talvex.ico || fail "the MSI holds no talvex.ico"
installed=$(tail -n +4 "$tables/File.table" | cut -f3 | sort)
[ "$installed" = "$(printf '%s\n' "${files[@]}" | sort)" ] ||
  fail "the MSI installs $(tr '\n' ' ' <<<"$installed")"
grep -qP '^INSTALLDIR\tUserPrograms\tTALVEX$' "$tables/Directory.table" &&
  grep -qP '^UserPrograms\tLocalAppDataFolder\tPrograms$' "$tables/Directory.table" ||
  fail "the MSI does not install into the user's Programs folder"
grep -qP '^[^\t]+\tProgramMenuFolder\tTALVEX\t[^\t]+\t\[INSTALLDIR\]talvex\.exe\t.*\ttalvex\.ico\t' \
  "$tables/Shortcut.table" || fail "the MSI has no Start-menu shortcut to talvex.exe with the icon"
grep -qP '^ARPPRODUCTICON\ttalvex\.ico$' "$tables/Property.table" || fail "the uninstall entry has no icon"
grep -qP '^ALLUSERS\t' "$tables/Property.table" && fail "the MSI installs for all users"
# Word count bit 8: no elevation, as a per-user install needs none.
words=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
[ $((words & 8)) -eq 8 ] || fail "the MSI asks for administrator rights (word count $words)"

export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot -i >/dev/null 2>&1
user=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 ! -name Public | head -n 1)
target=$user/AppData/Local/Programs/TALVEX
wine msiexec /i "Z:$(readlink -f "$msi" | tr / '\\')" /qn || fail "msiexec could not install the MSI"
for file in "${files[@]}"; do
  cmp -s "$target/$file" "$work/zip/$folder/$file" || fail "the MSI did not install $file as the zip holds it"
done
[ -f "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/TALVEX.lnk" ] ||
  fail "the MSI made no Start-menu shortcut"
entry=$(wine uninstaller --list 2>/dev/null | tr -d '\r' | grep '|||TALVEX$' || true)
[ -n "$entry" ] || fail "the installed programs list no TALVEX to remove"
wine msiexec /x "${entry%%|*}" /qn || fail "msiexec could not remove TALVEX"
[ ! -e "$target" ] || fail "removing TALVEX left $(find "$target" | tr '\n' ' ')"
wineserver -k 2>/dev/null || true
echo "the MSI installs per user with its shortcut, lists itself and removes itself under Wine"

echo "=== the zip's programs under Wine"
TALVEX_FRAME_MATCH=$native/tests/frame_match tests/packaging/windows_window_test.sh "$zip" \
  "$native/talvex" "$native/talvex-sim" || fail "the Windows window program differs from the native one"

[ "$failures" -eq 0 ] || exit 1
echo "check_windows_package: $zip ($(stat -c %s "$zip") bytes) and $msi ($(stat -c %s "$msi") bytes) pass"
