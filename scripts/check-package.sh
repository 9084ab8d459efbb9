#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package as a user would, into clean roots of the Debian release it is built
# for (this machine's own), uses it there as a normal user, and runs piuparts on it. Needs root
# and the Debian archive (debootstrap, apt-get); the base root is made once and kept in
# /var/cache/vardelin (scripts/lib.sh). The X server (Xvfb), the Wayland
# compositor (a headless weston) and xdotool run outside the roots: the program reaches X through
# its abstract socket and Wayland through a socket in the user's runtime folder in the root.
#
# Without recommends (no Qt Wayland plugin, no xdg-open): the program starts to its naming window
# with its start-up entry; with a live Wayland socket and an X display it comes up on X; with the
# Wayland socket alone it says in German that qt6-wayland is missing and ends with status 2.
# With recommends, as "apt-get install ./vardelin_*.deb" installs it: the Wayland plugin, Qt's
# German texts and xdg-open come along; the user compares two vehicles by mouse and keyboard, the
# evaluation's entry lands in the user's state folder, the log picture opens that file through
# xdg-open (a handler of the user's own records what it is given), the program writes nothing
# outside the user's home and runtime folder; the same as root, who keeps the log in /root too;
# under weston the program runs natively on Wayland; and a purge leaves nothing of the package
# and the users' own files as they were.
# Usage: check-package.sh [package.deb]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: needs root (chroot, debootstrap)" >&2; exit 2; }
fail() { echo "check-package.sh: $*" >&2; exit 1; }
if [ "${VARDELIN_SETUP:-1}" != 0 ]; then
  "$top/scripts/setup.sh" clean-root >&2
fi
deb=${1:-$("$top/scripts/package.sh" | tail -n 1)}
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
# The release this machine runs, and the archive it installs it from.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(archive_uri) || fail "no archive for the base root"
base=$(base_root "$release") || fail "no base root of $release"

# The roots' user, and the session a desktop would give them (root's as well).
user=anna
uid=1000
home=/home/$user
runtime=/run/user/$uid
id_of() { if [ "$1" = root ]; then echo 0; else echo "$uid"; fi; }
home_of() { if [ "$1" = root ]; then echo /root; else echo "$home"; fi; }
runtime_of() { echo "/run/user/$(id_of "$1")"; }

work=$(mktemp -d)
chmod 755 "$work" # the user's compositor, outside the roots, reaches into them
servers=()
mounted=()
cleanup() {
  local pid mount
  for pid in ${servers[@]+"${servers[@]}"}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  for mount in ${mounted[@]+"${mounted[@]}"}; do umount -l "$mount" || true; done
  # Never remove through a mount that is still there.
  if findmnt -rn -o TARGET | grep -q "^$work/"; then
    echo "check-package.sh: $work still has mounts; left in place" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# in_root ROOT COMMAND...: COMMAND in the root as root, with a clean environment: the caller's
# (a TMPDIR, a locale the root lacks) would reach the maintainer scripts of the root's packages.
in_root() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# new_root ROOT: a fresh root from the base, with /proc, the German locale and the user, whose
# runtime folder is there as a login would make it.
new_root() {
  local root=$1
  mkdir -p "$root"
  tar -C "$root" -xzf "$base"
  mount -t proc proc "$root/proc"
  mounted+=("$root/proc")
  in_root "$root" apt-get update -q >&2
  in_root "$root" apt-get install -y -q --no-install-recommends \
    locales >&2
  echo 'de_DE.UTF-8 UTF-8' >"$root/etc/locale.gen"
  in_root "$root" locale-gen >&2
  in_root "$root" useradd --create-home --uid "$uid" --user-group --shell /bin/bash "$user"
  install -d -m 700 -o "$uid" -g "$uid" "$root$runtime"
  install -d -m 700 "$root$(runtime_of root)"
}

# install_package ROOT [apt-get option...]
install_package() {
  local root=$1
  shift
  cp "$deb" "$root/tmp/"
  in_root "$root" apt-get install -y -q "$@" \
    "/tmp/$(basename "$deb")" >&2 || fail "apt-get install $* failed"
  rm "$root/tmp/$(basename "$deb")"
}

# in_session ROOT WHO [NAME=value...] COMMAND...: runs as WHO (the user, or root) in a German
# session, with its home and runtime folder. In a subshell (started in the background) it replaces
# the subshell, so that $! is the program itself.
in_session() {
  local root=$1 who=$2
  shift 2
  local session=(chroot "$root")
  [ "$who" = root ] || session+=(setpriv --reuid="$uid" --regid="$uid" --init-groups)
  session+=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$(home_of "$who")" USER="$who"
    LOGNAME="$who" SHELL=/bin/bash LANG=de_DE.UTF-8 XDG_RUNTIME_DIR="$(runtime_of "$who")")
  if [ "$BASHPID" != "$$" ]; then exec "${session[@]}" "$@"; fi
  "${session[@]}" "$@"
}
as_user() { in_session "$1" "$user" "${@:2}"; }

# start_server FILE COMMAND...: starts a server in the background, its output in FILE.
start_server() {
  local output=$1
  shift
  "$@" >"$output" 2>&1 &
  servers+=($!)
}

# Xvfb claims a free display itself and names it (-displayfd).
start_server "$work/xvfb.log" Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 \
  3>"$work/display"
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=:$(head -n 1 "$work/display")
export DISPLAY=$display

source "$top/tests/desktopdriver.sh"
started=' wurde das Programm gestartet!'

# end_program PID WHAT: SIGTERM ends the program with status 0.
end_program() {
  local status=0
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2 ended with status $status on SIGTERM"
}

# start_weston ROOT: the user's compositor, a headless weston run as the user, with its socket
# wayland-0 in the user's runtime folder in the root.
start_weston() {
  local socket=$1$runtime/wayland-0
  start_server "$work/weston.log" setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    env XDG_RUNTIME_DIR="$1$runtime" weston --backend=headless-backend.so --socket=wayland-0 \
    --idle-time=0 --shell=kiosk-shell.so --no-config
  for _ in $(seq 300); do [ -S "$socket" ] && break; sleep 0.1; done
  [ -S "$socket" ] || fail "weston did not start: $(cat "$work/weston.log")"
}

# start_to_naming_window ROOT [NAME=value...]: the program as the user on the X display, until
# its naming window is there with the window class the desktop file names and its start-up entry
# is in the log; then SIGTERM. Its state folder is removed afterwards for the next start.
start_to_naming_window() {
  local root=$1
  shift
  as_user "$root" DISPLAY="$display" "$@" vardelin >"$work/program.log" 2>&1 &
  local program=$! shown=
  local class
  class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/io.github.vardelin.vardelin.desktop")
  for _ in $(seq 300); do
    if xwininfo -root -tree | grep -q "\"Fahrzeugtypeingabe\": (\"[^\"]*\" \"$class\")" &&
       [ -s "$root$home/.local/state/vardelin/drive_c/Leasing.log" ]; then
      shown=yes
      break
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$shown" ] || fail "no naming window of class $class on X ($*): $(cat "$work/program.log")"
  end_program "$program" "the program ($*)"
  expect_log "$root$home/.local/state/vardelin/drive_c/Leasing.log" "$started"
  [ ! -s "$work/program.log" ] || fail "the program said: $(cat "$work/program.log")"
  rm -rf "$root$home/.local/state/vardelin"
}

# --- Without recommends -------------------------------------------------------------------------
plain=$work/plain
new_root "$plain"
install_package "$plain" --no-install-recommends
[ "$(as_user "$plain" vardelin --version)" = "Vardelin 1.0.0" ] ||
  fail "the installed program does not say it is version 1.0.0"
[ ! -e "$plain/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so" ] ||
  fail "without recommends, the Qt Wayland plugin is there all the same"
start_to_naming_window "$plain"
echo "without recommends: installed, started as $user, naming window shown, start-up entry written"

start_weston "$plain"
start_to_naming_window "$plain" WAYLAND_DISPLAY=wayland-0
status=0
as_user "$plain" WAYLAND_DISPLAY=wayland-0 vardelin >"$work/program.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "with Wayland alone and no plugin the program ended with status $status"
printf '%s\n' 'Vardelin fehlt für die grafische Anzeige "wayland-0" das Paket qt6-wayland: installieren Sie es oder starten Sie Vardelin ohne Anzeige mit "xvfb-run -a vardelin".' |
  cmp -s - "$work/program.log" || fail "with Wayland alone and no plugin it said: $(cat "$work/program.log")"
echo "without recommends, under weston: on X where DISPLAY answers, else the German sentence and status 2"

# --- With recommends ----------------------------------------------------------------------------
full=$work/recommends
new_root "$full"
install_package "$full"
files() { (cd "$1" && find . -xdev | LC_ALL=C sort); }
files "$full" >"$work/installed"
in_root "$full" dpkg-query -L vardelin | grep -vx '/\.' | sed 's|^|.|' | LC_ALL=C sort >"$work/own"
for file in usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so \
            usr/share/qt6/translations/qtbase_de.qm usr/bin/xdg-open; do
  [ -e "$full/$file" ] || fail "with recommends, /$file did not come along"
done
echo "with recommends: the Wayland plugin, Qt's German texts and xdg-open came along"

# use_the_program WHO: WHO compares two vehicles by mouse and keyboard: the evaluation's entry
# must land in WHO's state folder, a double click on the log picture must have xdg-open start
# WHO's own handler for log files (which records what it is given) with that file, and nothing
# may be written outside WHO's home and runtime folder meanwhile.
use_the_program() {
  local who=$1
  local at id
  at=$full$(home_of "$who")
  id=$(id_of "$who")
  install -d -o "$id" -g "$id" "$at/.local" "$at/.local/bin" "$at/.local/share" \
    "$at/.local/share/applications" "$at/.config"
  cat >"$at/.local/bin/record-opened" <<'HANDLER'
#!/bin/sh
printf '%s\n' "$@" >"$HOME/opened"
HANDLER
  cat >"$at/.local/share/applications/record-opened.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Record opened
Exec=$(home_of "$who")/.local/bin/record-opened %f
MimeType=text/plain;text/x-log;
DESKTOP
  printf '[Default Applications]\ntext/plain=record-opened.desktop\ntext/x-log=record-opened.desktop\n' \
    >"$at/.config/mimeapps.list"
  chmod 755 "$at/.local/bin/record-opened"
  chown "$id:$id" "$at/.local/bin/record-opened" "$at/.config/mimeapps.list" \
    "$at/.local/share/applications/record-opened.desktop"

  touch "$work/marker"
  in_session "$full" "$who" DISPLAY="$display" vardelin >"$work/program.log" 2>&1 &
  local program=$! naming comparison=
  naming=$(find_window '^Fahrzeugtypeingabe$') || fail "the naming window did not appear ($who)"
  local state=$at/.local/state/vardelin
  expect_log "$state/drive_c/Leasing.log" "$started"
  comparison=$(evaluate_by_keyboard "$naming") ||
    fail "the comparison window did not appear ($who)"
  find_window '^Vardelin    Limousine ist rentabler !!!$' 20 >/dev/null ||
    fail "no verdict in the window title ($who)"
  expect_log "$state/program/Leasing.log" \
    ' wurde eine Berechnung ausgeführt. Fahrzeug 1 = Kombi Fahrzeug 2 = Limousine >>> Vardelin    Limousine ist rentabler !!!'
  for _ in 1 2 3 4 5; do
    [ -s "$at/opened" ] && break
    xdotool mousemove --window "$comparison" 289 26 click --repeat 2 --delay 100 1
    for _ in $(seq 50); do [ -s "$at/opened" ] && break; sleep 0.1; done
  done
  printf '%s\n' "$(home_of "$who")/.local/state/vardelin/program/Leasing.log" | cmp -s - "$at/opened" ||
    fail "the log picture did not open $who's log: $(cat "$at/opened" 2>/dev/null)"
  end_program "$program" "the program ($who)"
  [ ! -s "$work/program.log" ] || fail "the program said ($who): $(cat "$work/program.log")"
  local written own run
  own=.$(home_of "$who")
  run=.$(runtime_of "$who")
  written=$(cd "$full" && find . -xdev \( -newer "$work/marker" -o -cnewer "$work/marker" \) \
    ! -path "$own" ! -path "$own/*" ! -path "$run" ! -path "$run/*" | LC_ALL=C sort)
  [ -z "$written" ] || fail "$who's session wrote outside the home and runtime folder: $written"
  echo "with recommends, as $who: evaluated, entry in ~/.local/state/vardelin/program/Leasing.log," \
    "opened by the log picture through xdg-open; nothing written outside the home"
}
use_the_program "$user"
# Root may write anywhere, and still keeps the log in its own home: no /usr/bin/Leasing.log.
use_the_program root

# In a Wayland session, with the plugin there, the program runs natively: the client library's
# trace shows its naming window's title set on a toplevel of the compositor's, with no X at all.
start_weston "$full"
as_user "$full" WAYLAND_DISPLAY=wayland-0 WAYLAND_DEBUG=client vardelin >"$work/program.log" 2>&1 &
program=$!
titled=
for _ in $(seq 300); do
  grep -q '\.set_title("Fahrzeugtypeingabe")' "$work/program.log" && titled=yes && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
[ -n "$titled" ] || fail "no naming window under weston: $(tail -n 20 "$work/program.log")"
end_program "$program" "the program under weston"
expect_log "$full$home/.local/state/vardelin/drive_c/Leasing.log" "$started" "$started"
if grep -v '^\[' "$work/program.log" | grep -q .; then
  fail "under weston the program said: $(grep -v '^\[' "$work/program.log")"
fi
echo "with recommends, under weston: natively on Wayland, start-up entry written"

logs=("$full$home/.local/state/vardelin/program/Leasing.log"
      "$full/root/.local/state/vardelin/program/Leasing.log")
cat "${logs[@]}" >"$work/kept.log"
in_root "$full" dpkg --purge vardelin >&2
cat "${logs[@]}" | cmp -s "$work/kept.log" - || fail "the purge touched the users' logs"
files "$full" >"$work/purged"
# Against the root as the install left it: the package's files are gone, and nothing is there
# that was not, but the package manager's records and logs and the users' homes and runtime
# folders. (The packages it brought along are others' to purge; piuparts purges them with it.)
records="^\./(var/lib/dpkg|var/log)(/|$)|^\.($home|/root|$runtime)/"
left=$(LC_ALL=C comm -13 "$work/installed" "$work/purged" | grep -Ev "$records" || true)
[ -z "$left" ] || fail "after the purge, the root holds what it did not:"$'\n'"$left"
gone=$(LC_ALL=C comm -23 "$work/installed" "$work/purged" | LC_ALL=C comm -23 - "$work/own" |
  grep -Ev "$records" || true)
[ -z "$gone" ] || fail "the purge removed what was not the package's:"$'\n'"$gone"
while read -r path; do
  [ ! -e "$full/$path" ] || { [ -d "$full/$path" ] && in_root "$full" dpkg-query -S "${path#.}" >/dev/null; } ||
    fail "the purge left the package's ${path#.}"
done <"$work/own"
echo "purged: nothing of the package left, nothing else gone, the users' logs as they were"

piuparts -b "$base" -d "$release" -m "$mirror" --tmpdir="$work" -l "$work/piuparts.log" "$deb" \
  >/dev/null || { tail -n 40 "$work/piuparts.log" >&2; fail "piuparts failed"; }
echo "piuparts: $(tail -n 2 "$work/piuparts.log" | grep -o 'PASS: All tests.')"
