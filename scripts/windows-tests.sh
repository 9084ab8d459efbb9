#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tests of the Windows build under Wine: every test program of build/windows, then the
# installer's test (tests/windows/installer.sh), the smoke test of the installed program
# (tests/windows/smoke.sh) and the calculator's by the Windows version
# (tests/windows/calculator.sh), on a private Xvfb with a Wine
# prefix of its own, both thrown away at the end, so that several runs may go at once.
# Usage: windows-tests.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Absolute, as the test programs run from another folder.
build=$(cd "${1:-$top/build/windows}" && pwd)
[ -f "$build/windows-tests.txt" ] ||
  { echo "windows-tests.sh: $build is no Windows build (no windows-tests.txt)" >&2; exit 2; }

# shellcheck source=lib.sh
. "$top/scripts/lib.sh"

run=$(mktemp -d /tmp/vardelin-wine.XXXXXX)
xvfb=
cleanup() {
  WINEPREFIX="$run/prefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  stop_print_server
  rm -rf "$run"
}
trap cleanup EXIT
# The private print server as the Linux tests have it: Wine's print system reaches it through
# CUPS_SERVER and makes its PDF queue the default printer of the prefix.
start_print_server

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$run/display" 2>"$run/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
[ -s "$run/display" ] || { echo "windows-tests.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$run/display")"

# German settings, as the program's users have; no .NET and no browser engine to offer.
export WINEPREFIX="$run/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
wine wineboot --init >/dev/null 2>&1
# The Windows the program is made for, with German Windows' own short date and time formats
# (Wine's German defaults may differ: Wine 10 drops the date's leading zeros).
wine winecfg /v win10 >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\International' /v sShortDate /d dd.MM.yyyy /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\International' /v sTimeFormat /d HH:mm:ss /f >/dev/null 2>&1
# Wine has neither of the design's faces and would draw a serif face in their place: Wine's
# own replacement gives them the free face with Arial's metrics, as the Linux build uses.
for face in Arial "Microsoft Sans Serif"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "Liberation Sans" /f \
    >/dev/null 2>&1
done
# Qt 6.8 draws text with DirectWrite by default, and Wine's DirectWrite knows nothing of those
# replacements: it would set every text in a serif fallback. Qt's GDI font engine, which Wine's
# replacements reach, stands in (Wine passes WINEQT_* to Windows programs as QT_*).
export WINEQT_QPA_PLATFORM=windows:fontengine=gdi
# No window manager runs on the Xvfb: Wine would wait 2 s for one at every window it hides, so
# the test programs' windows are Wine's own (unmanaged); the installed program's are managed,
# as a user's desktop has them.
x11_driver='HKCU\Software\Wine\X11 Driver'
wine reg add "$x11_driver" /v Managed /d N /f >/dev/null 2>&1
wineserver -w

# The test programs on Qt's Windows platform, whose windows Wine draws on the private Xvfb (Wine
# keeps QT_* variables of Linux from Windows programs, so none is set here). Wine's console
# output does not reach a pipe, so each writes its report into a file.
failed=()
while read -r name; do
  [ -n "$name" ] || continue
  echo "== $name (Wine)"
  status=0
  (cd "$run" && timeout 300 wine "$build/tests/windows/$name.exe" \
    -o "$name.txt,txt" </dev/null >/dev/null 2>&1) || status=$?
  # Qt asks every window for a DPI scaling of its frame and for its dark border, which Wine
  # lacks: said for each window, left out here.
  grep -v -e '^PASS ' -e 'EnableNonClientDpiScaling() failed' \
    -e 'queryDarkBorder: Unable to retrieve' "$run/$name.txt" 2>/dev/null || true
  [ -f "$run/$name.txt" ] || echo "$name: no report; Wine ended with status $status"
  [ "$status" -eq 0 ] || failed+=("$name")
done <"$build/windows-tests.txt"

echo "== test_windowslog as a standard user (Wine)"
if ! "$top/tests/windows/refused_drive.sh" "$build"; then
  failed+=(refused_drive)
fi

echo "== the installer, the zip and the uninstaller (Wine)"
wine reg delete "$x11_driver" /v Managed /f >/dev/null 2>&1
wineserver -w
if ! "$top/tests/windows/installer.sh" "$build"; then
  failed+=(installer)
fi

echo "== the installed program (Wine)"
if ! "$top/tests/windows/smoke.sh" "$build"; then
  failed+=(smoke)
fi

echo "== the calculator on Windows 10 and XP (Wine)"
if ! "$top/tests/windows/calculator.sh" "$build"; then
  failed+=(calculator)
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "windows-tests.sh: failed under Wine: ${failed[*]}" >&2
  exit 1
fi
echo "windows-tests.sh: all tests passed under Wine"
