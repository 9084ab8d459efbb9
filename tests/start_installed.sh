#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts an installed (or unpacked) program on a private Xvfb display as a user would: it must
# write its start-up entry, show its naming window "Fahrzeugtypeingabe" on the screen with the
# window class its desktop file names (so the desktop matches the window to its launcher), and
# end with status 0 on SIGTERM. Usage: start_installed.sh executable desktop-file
set -euo pipefail
program=$1
desktop=$2
fail() { echo "start_installed.sh: $*" >&2; exit 1; }

state=$(mktemp -d)
pid=
xvfb=
# Every step on its own: under set -e, one that fails (the program already gone) would end the
# trap and leave the server running, holding the output that the test's runner waits on.
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$state"
}
trap cleanup EXIT

# Xvfb claims the first free display itself and then names it (-displayfd); xvfb-run -a could
# pick the same number as another test run that starts at the same moment. -noreset: a server
# resets when its last client leaves, and refuses connections that arrive meanwhile; each
# xwininfo below comes and goes while the program connects.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$state/display" \
  >"$state/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 300); do
  [ "$(wc -l <"$state/display")" -ge 1 ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$state/xvfb.log")"
  sleep 0.1
done
[ "$(wc -l <"$state/display")" -ge 1 ] || fail "Xvfb named no display in 30 s"
export DISPLAY=":$(head -n 1 "$state/display")"
unset QT_QPA_PLATFORM

mkdir -m 700 "$state/runtime"
log="$state/vardelin/drive_c/Leasing.log"
XDG_STATE_HOME="$state" XDG_RUNTIME_DIR="$state/runtime" "$program" &
pid=$!

# xwininfo lists each window as: id "title": ("instance" "class") geometry.
window=
for _ in $(seq 600); do
  line=$(xwininfo -root -tree | grep -m1 '"Fahrzeugtypeingabe": (' || true)
  id=$(grep -o -m1 '0x[0-9a-f]*' <<<"$line" || true)
  if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' && [ -s "$log" ]; then
    window=$line
    break
  fi
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its naming window was shown"
  sleep 0.1
done
[ -n "$window" ] || fail "no naming window on the screen after 60 s"

grep -q '^Am [^ ]* um [^ ]* wurde das Programm gestartet!'$'\r''$' "$log" ||
  fail "no start-up entry in $log"
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ $window == *"\"$class\")"* ]] ||
  fail "the window's class is not '$class' from the desktop file: $window"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
echo "started $program: $window"
