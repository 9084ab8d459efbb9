# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks that use the installed program on a display through xdotool, on Linux
# (scripts/check-package.sh) and under Wine (tests/windows/smoke.sh). The caller defines
# fail MESSAGE.

# find_window TITLE [SECONDS]: the id of the visible window of that title (a regular expression).
# A window that goes while xdotool looks at it (Wine makes and drops many at a start) ends
# xdotool with an X error (BadWindow), so each look is one try, and the search goes on until the
# time is up.
find_window() {
  local deadline=$((SECONDS + ${2:-60})) id
  while :; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# expect_log FILE TEXT...: the file holds exactly these entries of today, each "Am <date> um
# <time>" and the text, ended by CR LF, in Windows-1252.
expect_log() {
  python3 - "$1" "$(date +%d.%m.%Y)" "${@:2}" <<'PYTHON' || fail "$1 does not hold the expected entries"
import re, sys
path, today, lines = sys.argv[1], sys.argv[2], sys.argv[3:]
data = open(path, 'rb').read()
stamp = 'Am ' + re.escape(today) + r' um [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
pattern = ''.join(stamp + re.escape(line) + r'\r\n' for line in lines)
if not re.fullmatch(pattern.encode('cp1252'), data):
    sys.exit('found: %r' % data)
PYTHON
}

# evaluate_by_keyboard NAMING: in the naming window of that id the names "Kombi" and "Limousine",
# then "Weiter  ---->"; in the comparison window the twelve inputs by keyboard: Enter walks
# through them to "Auswerten", which Enter clicks. Prints the comparison window's id; fails where
# it did not appear. Clicks while a window settles may go astray: they are repeated.
evaluate_by_keyboard() {
  local comparison='' value
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$1" 212 36 click 1 key ctrl+a type Kombi
    xdotool mousemove --window "$1" 212 84 click 1 key ctrl+a type Limousine
    xdotool mousemove --window "$1" 236 116 click 1
    comparison=$(find_window '^Vardelin$' 5) && break
  done
  [ -n "$comparison" ] || return 1
  sleep 1
  for value in 30000 1,5 45000 7 1,2 36 20000 1,5 45000 7 1,2 36; do
    xdotool type --delay 20 "$value"
    xdotool key Return
  done
  xdotool key Return
  echo "$comparison"
}
