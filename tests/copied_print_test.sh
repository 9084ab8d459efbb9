#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program copied alone into a folder of the user's prints, as a user does it: started on a
# private Xvfb, the vehicles named, the inputs typed, "Auswerten" and Ctrl+P pressed, the page
# must come out of the private print server of scripts/test.sh and the print must be in the log
# beside the copy. First with no print module where the build would install it: the print fails
# and vardelin.print says why. Then, in a private mount namespace (as root) in which a temporary
# prefix filled by cmake --install stands at the prefix the build was made for, the built program
# and the installed one, each copied alone into a new folder, print; and a module planted beside
# a copy in a folder that other users can write is passed over, vardelin.print saying so.
# Usage: copied_print_test.sh build-folder vardelin print_installed
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
inside=0
[ "${1:-}" != --in-namespace ] || { inside=1; shift; }
build=$1
program=$2
print_installed=$3
fail() { echo "copied_print_test.sh: $*" >&2; exit 1; }
skip() { echo "copied_print_test.sh: $*, skipped"; exit 77; }

source "$here/missingpiece.sh"
[ -n "${CUPS_SERVER:-}" ] && [ -n "${VARDELIN_PRINT_OUTPUT:-}" ] ||
  skip "no private print server (CUPS_SERVER, VARDELIN_PRINT_OUTPUT)"
need_programs test_copiedprint Xvfb:xvfb xdotool:xdotool pdftotext:poppler-utils \
  strings:binutils unshare:util-linux
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ -n "$configured" ] || fail "no CMAKE_INSTALL_PREFIX in $build/CMakeCache.txt"

# A folder for the whole test, removed once the namespace's part has ended too.
if [ -z "${VARDELIN_COPIED_PRINT_WORK:-}" ]; then
  work=$(mktemp -d)
  export VARDELIN_COPIED_PRINT_WORK=$work
  status=0
  "$0" "$@" || status=$?
  rm -rf "$work"
  exit "$status"
fi
work=$VARDELIN_COPIED_PRINT_WORK
prefix=$work/prefix

# drive_print EXECUTABLE: starts it as a user would, in the folder it lies in, with
# vardelin.print on (its standard error in EXECUTABLE.err), and prints the comparison by Ctrl+P;
# sets pid. The naming window and the comparison window must appear.
pid=
drive_print() {
  rm -f "$VARDELIN_PRINT_OUTPUT"
  mkdir -p "$work/state" "$work/runtime"
  chmod 700 "$work/runtime"
  (cd "$(dirname "$1")" && LANG=de_DE.UTF-8 LC_ALL='' XDG_STATE_HOME=$work/state \
    XDG_RUNTIME_DIR=$work/runtime QT_LOGGING_RULES='vardelin.print=true' exec "$1" 2>"$1.err") &
  pid=$!
  local naming
  naming=$(find_window '^Fahrzeugtypeingabe$') || fail "no naming window from $1"
  evaluate_by_keyboard "$naming" >/dev/null || fail "no comparison window from $1"
  find_window '^Vardelin    .* ist rentabler !!!$' 20 >/dev/null || fail "no verdict from $1"
  xdotool key ctrl+p
}
end_program() {
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}

# page_out: the print server's queue has put out a page (within 30 s).
page_out() {
  for _ in $(seq 300); do [ -s "$VARDELIN_PRINT_OUTPUT" ] && return 0; sleep 0.1; done
  return 1
}
# printed EXECUTABLE: its page came out of the print server and the log beside it has the print.
printed() {
  page_out || fail "nothing printed from $1: $(cat "$1.err")"
  local text
  text=$(pdftotext "$VARDELIN_PRINT_OUTPUT" -)
  [[ $text == *Kombi* && $text == *Limousine* ]] || fail "the page from $1 is not the comparison"
  for _ in $(seq 100); do
    grep -q ' wurde das Formular ausgedruckt'$'\r''$' "$(dirname "$1")/Leasing.log" && return 0
    sleep 0.1
  done
  fail "no print in the log beside $1"
}

xvfb=
cleanup() {
  [ -z "$pid" ] || end_program
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
}
trap cleanup EXIT
# Xvfb claims a free display itself and names it (-displayfd). The part in the namespace runs
# with the same process number, so each part has its own file: the background shell may not yet
# have emptied a file of the same name when the wait below first looks at it.
display_file=$work/display.$inside
rm -f "$display_file"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" \
  >"$work/xvfb.$inside.log" 2>&1 &
xvfb=$!
for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || fail "Xvfb did not start: $(cat "$work/xvfb.$inside.log")"
export DISPLAY=":$(head -n 1 "$display_file")"
unset QT_QPA_PLATFORM
source "$here/desktopdriver.sh"

# The places the program names for its module (UTF-16 strings).
installed_module=$(strings -a -el "$program" | grep -m1 "^$configured/.*/libvardelin_print.so$" ||
  true)
[ -n "$installed_module" ] || fail "the program names no print module below $configured"

if [ "$inside" = 0 ]; then
  # Nowhere to find the module: the print fails, and says why.
  if [ -e "$installed_module" ]; then
    echo "a print module is installed at $installed_module: the failing print is not tried"
  else
    mkdir "$work/alone"
    cp "$program" "$work/alone/vardelin"
    drive_print "$work/alone/vardelin"
    said=$work/alone/vardelin.err
    for _ in $(seq 200); do grep -q '^vardelin.print: print refused' "$said" && break; sleep 0.1; done
    grep -q "^vardelin.print: print refused: error 482, no print module to load (.*$installed_module: not there)$" \
      "$said" || fail "vardelin.print did not say why: $(cat "$said")"
    [ ! -e "$VARDELIN_PRINT_OUTPUT" ] || fail "a print came out without a print module"
    end_program
    echo "copied alone without a module: the print failed and vardelin.print said why"
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
  [ "$(id -u)" = 0 ] || skip "the copies that print need a private mount namespace (root)"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  # In a chroot, whose / is no mount point, unshare cannot make the mounts private; there the
  # bind mount below must show that it stays in this namespace.
  propagation=private
  mountpoint -q / || propagation=unchanged
  exec unshare --mount --propagation "$propagation" \
    "$0" --in-namespace "$build" "$program" "$print_installed"
fi

mount --bind "$prefix" "$configured"
if awk -v at="$configured" '$5 == at && / shared:/ {found = 1} END {exit !found}' \
  /proc/self/mountinfo; then
  umount "$configured"
  skip "a mount at $configured would reach the mounts outside this namespace"
fi
[ -f "$installed_module" ] || fail "no module at $installed_module in the namespace"

# The built program and the installed one, each copied alone into a folder of its own.
mkdir "$work/built" "$work/installed"
cp "$program" "$work/built/vardelin"
cp "$prefix/bin/vardelin" "$work/installed/vardelin"
for copy in "$work/built/vardelin" "$work/installed/vardelin"; do
  drive_print "$copy"
  printed "$copy"
  end_program
  echo "copied alone: $copy printed"
done

# A module where a copy would find it beside itself, in a folder other users can write, and one
# that belongs to another user: each passed over (it is no library: loaded, it would fail), and
# the print goes on from the installed one.
relative=$(strings -a -el "$program" | grep -m1 '^\.\./.*/libvardelin_print.so$' || true)
[ -n "$relative" ] || fail "the program names no print module beside itself"
for planted in writable owned; do
  folder=$work/$planted
  beside=$(realpath -m "$folder/bin/$relative")
  mkdir -p "$folder/bin" "$(dirname "$beside")"
  cp "$print_installed" "$folder/bin/"
  echo planted >"$beside"
  if [ "$planted" = writable ]; then
    chmod 0777 "$folder/lib"
    why="$folder/lib can be written by other users"
  else
    chown nobody "$beside"
    why="$beside belongs to another user"
  fi
  rm -f "$VARDELIN_PRINT_OUTPUT"
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='vardelin.print=true' \
    "$folder/bin/$(basename "$print_installed")" 2>"$folder/print.err" ||
    fail "the print beside a planted module failed: $(cat "$folder/print.err")"
  grep -qxF "vardelin.print: print module passed over: $beside: $why" "$folder/print.err" ||
    fail "the planted module was not passed over: $(cat "$folder/print.err")"
  page_out || fail "nothing printed beside the planted module"
  echo "passed over, and printed from the installed module: $why"
done
