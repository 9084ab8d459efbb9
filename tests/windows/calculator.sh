#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calculator button under Wine as the Windows version gives its path: on Windows 10 (version
# 10.0, whose table path C:\windows\calc.exe does not exist there) the calculator of the system
# folder is started; on Windows XP the table's own path in the system folder. A stand-in in the
# system folder, and none at C:\windows\calc.exe, records how it was started; the program folder's
# log records the start. scripts/windows-tests.sh gives the private WINEPREFIX and DISPLAY.
# Usage: calculator.sh <build folder>
set -euo pipefail
build=$1
tests=$(cd "$(dirname "$0")" && pwd)
fail() { echo "calculator.sh: $*" >&2; exit 1; }
source "$tests/../desktopdriver.sh"
drive="$WINEPREFIX/drive_c"
export VARDELIN_STANDIN_RECORD='C:\calculator.txt'
record="$drive/calculator.txt"

rm -f "$drive/windows/calc.exe"
cp "$build/tests/windows/standin.exe" "$drive/windows/system32/calc.exe"
for version in win10 winxp; do
  echo "calculator.sh: the calculator on $version"
  wine reg add 'HKCU\Software\Wine\AppDefaults\Vardelin.exe' /v Version /d "$version" /f \
    >/dev/null 2>&1
  folder="$drive/calculator-$version"
  mkdir -p "$folder"
  cp "$build/stage/Vardelin.exe" "$folder/"
  rm -f "$record"
  wine "$folder/Vardelin.exe" >/dev/null 2>&1 &
  # The previous run's windows may still be going away: a search that meets one fails at once.
  naming=
  for _ in 1 2 3; do
    naming=$(find_window '^Fahrzeugtypeingabe$' 30) && [ -n "$naming" ] && break
    sleep 1
  done
  [ -n "$naming" ] || fail "$version: the naming window did not appear"
  comparison=$(evaluate_by_keyboard "$naming") || fail "$version: no comparison window"
  find_window '^Vardelin    Limousine ist rentabler !!!$' 20 >/dev/null ||
    fail "$version: no verdict in the window title"
  xdotool mousemove --window "$comparison" 23 491 click 1
  for _ in $(seq 100); do [ -s "$record" ] && break; sleep 0.2; done
  printf '1 C:\\windows\\system32\\calc.exe\n' | cmp -s - "$record" ||
    fail "$version: the calculator was not started from the system folder:" \
      "$(cat "$record" 2>/dev/null || echo 'not started')"
  expect_log "$folder/Leasing.log" \
    ' wurde eine Berechnung ausgeführt. Fahrzeug 1 = Kombi Fahrzeug 2 = Limousine >>> Vardelin    Limousine ist rentabler !!!' \
    ' wurde der Rechner gestartet'
  wineserver -k
  wineserver -w
done
echo "calculator.sh: the calculator starts on Windows 10 and Windows XP"
