#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed Windows program as a user meets it, under Wine (scripts/windows-tests.sh gives
# the private WINEPREFIX and DISPLAY): the installer run silently, the program started from where
# it installed itself, the naming window on screen, the start-up entry's exact bytes on drive C:,
# two vehicles named and compared by keyboard and mouse through xdotool, the evaluation's entry
# in the program folder's log, the calculator and the editor started at the paths the program
# names, where stand-ins record how they were started.
# Usage: smoke.sh <build folder>
set -euo pipefail
build=$1
tests=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(Vardelin VERSION \([0-9.]*\).*/\1/p' "$tests/../../CMakeLists.txt")
fail() { echo "smoke.sh: $*" >&2; exit 1; }
source "$tests/../desktopdriver.sh"
drive="$WINEPREFIX/drive_c"
today=$(date +%d.%m.%Y)

wine "$build/vardelin-$version-setup.exe" /S
user=$(find "$drive/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
program="$user/AppData/Local/Programs/Vardelin"
[ -f "$program/Vardelin.exe" ] || fail "the installer put no Vardelin.exe into %LOCALAPPDATA%\\Programs\\Vardelin"
[ -f "$program/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vardelin.lnk" ] ||
  fail "no Start-menu entry"

# The calculator and the editor at the paths the program starts them from.
cp "$build/tests/windows/standin.exe" "$drive/windows/calc.exe"
cp "$build/tests/windows/standin.exe" "$drive/windows/notepad.exe"
export VARDELIN_STANDIN_RECORD='C:\standin.txt'

wine "$program/Vardelin.exe" >/dev/null 2>&1 &
naming=$(find_window '^Fahrzeugtypeingabe$') || fail "the naming window did not appear"

startup="$drive/Leasing.log"
[ -f "$startup" ] || startup="$user/AppData/Local/VirtualStore/Leasing.log"
expect_log "$startup" ' wurde das Programm gestartet!'

comparison=$(evaluate_by_keyboard "$naming") || fail "the comparison window did not appear"
evaluated=$(find_window '^Vardelin    Limousine ist rentabler !!!$' 20) ||
  fail "no verdict in the window title"
# The README's picture of the Windows program, where asked for.
if [ -n "${VARDELIN_WINE_SCREENSHOT:-}" ]; then
  sleep 1
  import -window "$evaluated" "$VARDELIN_WINE_SCREENSHOT"
fi

# Printed with Ctrl+P to the default printer: Wine's print system hands the job, as PostScript
# from Wine's printer driver, to the private print server (scripts/windows-tests.sh).
if [ -n "${VARDELIN_PRINT_OUTPUT:-}" ]; then
  xdotool key ctrl+p
  for _ in $(seq 300); do [ -s "$VARDELIN_PRINT_OUTPUT" ] && break; sleep 0.2; done
  [ -s "$VARDELIN_PRINT_OUTPUT" ] || fail "nothing was printed"
  printed=$(mktemp -d)
  ps2pdf "$VARDELIN_PRINT_OUTPUT" "$printed/page.pdf"
  pdftotext -layout "$printed/page.pdf" "$printed/page.txt"
  # Wine 10's printer driver sends part of the texts as outlines, which no text extraction reads:
  # those are read from the printed page by OCR, at two resolutions, as one misreads a digit
  # now and then.
  for resolution in 300 450; do
    pdftoppm -r "$resolution" -png -singlefile "$printed/page.pdf" "$printed/page"
    # One thread: OpenMP's waiting threads stall it for minutes on a loaded machine.
    OMP_THREAD_LIMIT=1 timeout 300 tesseract "$printed/page.png" - -l deu 2>/dev/null \
      >>"$printed/ocr.txt" || true
  done
  python3 - "$printed/page.txt" "$today" "$printed/ocr.txt" <<'PYTHON' || fail "the printed page lacks a text"
import re, sys
text = open(sys.argv[1], encoding='utf-8').read()
seen = open(sys.argv[3], encoding='utf-8').read()
lines = [line.strip() for line in text.splitlines() if line.strip()]
# The heading: the title (its blanks as the PDF's layout gives them) and the time of printing
# in the time format of the Windows settings (German Windows': HH:mm:ss).
heading = re.fullmatch(r'Vardelin +Limousine ist rentabler !!! +' + re.escape(sys.argv[2]) +
                       r' [0-2][0-9]:[0-5][0-9]:[0-5][0-9]', lines[0]) if lines else None
# The names, the inputs and the figures of the evaluation.
words = text.split() + seen.split()
missing = [w for w in ['Kombi', 'Limousine', '30000', '20000', '45000', '1,5', '1,2', '36',
                       '87,5', '3150', '105', '3780', '450', '300', '16200', '10800', '555', '405',
                       '19980', '14580', '5400'] if w not in words]
if not heading or missing:
    sys.exit('printed: %r, read: %r, missing: %r' % (text, seen, missing))
PYTHON
  rm -rf "$printed"
fi

# The calculator button and a double-click on the log picture.
xdotool mousemove --window "$comparison" 23 491 click 1
record="$drive/standin.txt"
for _ in $(seq 100); do [ -s "$record" ] && break; sleep 0.2; done
for attempt in 1 2 3 4 5; do
  [ "$(wc -l <"$record")" -ge 2 ] && break
  xdotool mousemove --window "$comparison" 289 26 click --repeat 2 --delay 100 1
  sleep 2
done
log='C:\users\'"$(basename "$user")"'\AppData\Local\Programs\Vardelin\Leasing.log'
printf '1 C:\\windows\\calc.exe\n3 C:\\windows\\Notepad.exe  %s\n' "$log" | cmp - "$record" ||
  fail "the calculator and the editor were not started as expected: $(cat "$record")"
printed_entry=()
[ -z "${VARDELIN_PRINT_OUTPUT:-}" ] || printed_entry=(' wurde das Formular ausgedruckt')
expect_log "$program/Leasing.log" \
  ' wurde eine Berechnung ausgeführt. Fahrzeug 1 = Kombi Fahrzeug 2 = Limousine >>> Vardelin    Limousine ist rentabler !!!' \
  "${printed_entry[@]}" ' wurde der Rechner gestartet'
echo "smoke.sh: the installed program works under Wine"
