#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the built program through the real accessibility bridge (or, with spoken.py as script,
# hears it through Orca): a private X server, a private session bus with the AT-SPI bus and
# registry on it, and the program started from a copy in a temporary folder under $TMPDIR (its
# log goes beside the executable). Ends with status 77 (skipped) when a piece it needs is missing.
# Usage: run.sh <vardelin executable> <at-spi-bus-launcher, as the build found it> [script]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vardelin-atspi.XXXXXX")
xserver=
# Every step on its own: under set -e, one that fails would end the trap early.
cleanup() {
  if [ -n "$xserver" ]; then
    kill "$xserver" 2>/dev/null || true
    wait "$xserver" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/../missingpiece.sh"
case "${3:-}" in
  spoken.py) name=test_orca ;;
  orcalater.py) name=test_orca_later ;;
  desktop.py) name=test_orca_desktop ;;
  *) name=test_screenreader ;;
esac
need_programs "$name" Xvfb:xvfb dbus-run-session:dbus-daemon
[ -x "${2:-}" ] || missing "$name" "the AT-SPI bus launcher" at-spi2-core
[ "$name" = test_screenreader ] || [ -x /usr/bin/orca ] || missing "$name" "the screen reader Orca" orca
[ "$name" != test_orca_desktop ] || need_programs "$name" openbox:openbox xprop:x11-utils
# The system's Python: the AT-SPI bindings are Debian packages.
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  missing "$name" "Python's AT-SPI bindings" "python3-gi, gir1.2-atspi-2.0"

mkdir -p "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
cp "$1" "$work/bin/vardelin"

# -displayfd picks a free display itself, so tests that run side by side never collide.
# -noreset: a server resets when its last client leaves and refuses connections meanwhile; the
# key senders come and go.
mkfifo "$work/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xserver=$!
display=
read -r -t 20 display <"$work/display" || true
[ -n "$display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# A bound for a hang, beyond the longest wait of the script (the desktop test waits up to two
# minutes for a lagging Orca at each step) and within ctest's own limit, so that a test that
# fails says why.
limit=100
[ "$name" != test_orca_desktop ] || limit=540
status=0
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS \
  DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
  timeout "$limit" dbus-run-session -- /usr/bin/python3 "$here/${3:-screenreader.py}" \
  "$work/bin/vardelin" "$work" || status=$?
[ "$status" != 124 ] || echo "$name failed: stopped after $limit s" >&2
exit "$status"
