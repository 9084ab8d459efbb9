#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer and the zip as a user and a reviewer meet them, under Wine (scripts/windows-tests.sh
# gives the private WINEPREFIX and DISPLAY): the files of the zip and of the installed folder,
# the licence, the notices and the source's place among them, the icon in the program, the
# uninstall entry (icon, size, publisher), and that neither the installer nor the uninstaller
# touches the program while it runs. Leaves the prefix as it found it, for tests/windows/smoke.sh.
# Usage: installer.sh <build folder>
set -euo pipefail
build=$1
tests=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$tests/../.." && pwd)
version=$(sed -n 's/^project(Vardelin VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
fail() { echo "installer.sh: $*" >&2; exit 1; }
source "$tests/../desktopdriver.sh"
drive="$WINEPREFIX/drive_c"
setup="$build/vardelin-$version-setup.exe"
files=$'COPYING.txt\nNOTICES.txt\nSOURCE.txt\nVardelin.exe'

# The zip: the program and its three texts, nothing else.
[ "$(unzip -Z1 "$build/vardelin-$version-windows.zip" | LC_ALL=C sort)" = "$files" ] ||
  fail "the zip holds: $(unzip -Z1 "$build/vardelin-$version-windows.zip" | tr '\n' ' ')"
# The program carries its icon (a group icon resource, IDI_ICON1) for Explorer and the links.
wrestool -l "$build/stage/Vardelin.exe" | grep -q -- '--type=14 --name=.IDI_ICON1.' ||
  fail "Vardelin.exe has no icon: $(wrestool -l "$build/stage/Vardelin.exe")"

wine "$setup" /S
user=$(find "$drive/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
program="$user/AppData/Local/Programs/Vardelin"
listing=$(cd "$program" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$listing" = "$(printf '%s\nUninstall.exe' "$files" | LC_ALL=C sort)" ] ||
  fail "the installed folder holds: $(tr '\n' ' ' <<<"$listing")"
cmp -s "$top/LICENSE" "$program/COPYING.txt" || fail "COPYING.txt is not the program's licence"
# The installed program is the staged one, which tests/package_test.sh checks (no build folders).
cmp -s "$build/stage/Vardelin.exe" "$program/Vardelin.exe" ||
  fail "the installed Vardelin.exe is not the staged one"
# The notices name Qt and the libraries Qt brings along, each with its licence's text.
for part in '^Qt 6\.' '^Freetype 2' '^HarfBuzz-NG' '^PCRE2' '^Data Compression Library \(zlib\)' \
            '^LibPNG' '^MinGW-w64 runtime' 'Permission is hereby granted'; do
  grep -qE "$part" "$program/NOTICES.txt" || fail "NOTICES.txt does not name $part"
done
grep -q 'qt6-base [0-9]' "$program/SOURCE.txt" && grep -q 'Schriftliches Angebot' "$program/SOURCE.txt" ||
  fail "SOURCE.txt names neither Qt's source package nor the offer"

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vardelin'
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
[ "$(value Publisher)" = "Die Vardelin-Entwickler" ] || fail "the uninstall entry's Publisher is '$(value Publisher)'"
[[ $(value DisplayIcon) == *'\Programs\Vardelin\Vardelin.exe,0' ]] ||
  fail "the uninstall entry's DisplayIcon is '$(value DisplayIcon)'"
size=$(($(value EstimatedSize)))
exe_size=$(($(stat -c %s "$program/Vardelin.exe") / 1024))
[ "$size" -ge "$exe_size" ] && [ "$size" -lt $((exe_size + 2048)) ] ||
  fail "the uninstall entry's EstimatedSize is $size KiB for a program of $exe_size KiB"

# While the program runs, neither the installer nor the uninstaller changes a thing (silently:
# status 2); the uninstaller runs in place (_?=) so that its status is its own.
wine "$program/Vardelin.exe" >/dev/null 2>&1 &
running=$!
find_window '^Fahrzeugtypeingabe$' >/dev/null || fail "the installed program did not start"
before=$(cd "$program" && find . -type f -printf '%P %s %T@\n' | LC_ALL=C sort)
where='C:\users\'"$(basename "$user")"'\AppData\Local\Programs\Vardelin'
status=0; wine "$setup" /S || status=$?
[ "$status" -eq 2 ] || fail "the installer went on while the program ran (status $status)"
status=0; wine "$program/Uninstall.exe" /S "_?=$where" || status=$?
[ "$status" -eq 2 ] || fail "the uninstaller went on while the program ran (status $status)"
[ "$(cd "$program" && find . -type f -printf '%P %s %T@\n' | LC_ALL=C sort)" = "$before" ] ||
  fail "the installed folder changed while the program ran"
value DisplayName | grep -qx Vardelin || fail "the uninstall entry went while the program ran"

kill "$running"
wineserver -w
wine "$program/Uninstall.exe" /S "_?=$where"
rm -f "$program/Uninstall.exe"  # run in place, the uninstaller cannot remove itself
# What the program wrote stays, the user's record; all the installer put there goes.
[ -z "$(cd "$program" && find . -type f ! -name Leasing.log)" ] ||
  fail "the uninstaller left: $(cd "$program" && find . -type f)"
[ -z "$(value DisplayName)" ] || fail "the uninstall entry stayed"
[ ! -e "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vardelin.lnk" ] ||
  fail "the Start-menu entry stayed"

# The program's start-up entry and its folder go too, so that smoke.sh starts afresh.
rm -rf "$program" "$drive/Leasing.log" "$user/AppData/Local/VirtualStore/Leasing.log"
echo "installer.sh: the installer, the zip and the uninstaller are as they should be"
