#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package as a user would, into clean Debian 12 roots, and runs piuparts on
# it: without recommends the program must install and start (its naming window on a private
# Xvfb, its start-up entry in the log); with them the Wayland plugin, Qt's German texts and
# xdg-open must come along. Needs root and the Debian archive (debootstrap, apt-get); the base
# root is made once and kept in build/clean-root. Usage: check-package.sh [package.deb]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: needs root (chroot, debootstrap)" >&2; exit 2; }
fail() { echo "check-package.sh: $*" >&2; exit 1; }
if [ "${VARDELIN_SETUP:-1}" != 0 ]; then
  "$top/scripts/setup.sh" clean-root >&2
fi
deb=${1:-$("$top/scripts/package.sh" | tail -n 1)}
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
# The archive this machine installs bookworm from.
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
  awk '$2 == "bookworm" {print $1; exit}')
[ -n "$mirror" ] || fail "this machine has no source for bookworm's packages"

base="$top/build/clean-root/bookworm.tar.gz"
if [ ! -f "$base" ]; then
  mkdir -p "$(dirname "$base")"
  stage=$(mktemp -d)
  debootstrap --variant=minbase bookworm "$stage" "$mirror" >&2
  tar -C "$stage" -czf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$stage"
fi

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# install_into ROOT [apt-get option...]: a fresh root from the base, the package installed.
install_into() {
  local root=$1
  shift
  mkdir -p "$root"
  tar -C "$root" -xzf "$base"
  cp "$deb" "$root/tmp/"
  chroot "$root" apt-get update -q >&2
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@" \
    "/tmp/$(basename "$deb")" >&2 || fail "apt-get install $* failed"
}

install_into "$work/plain" --no-install-recommends
[ "$(chroot "$work/plain" vardelin --version)" = "Vardelin 1.0.0" ] ||
  fail "the installed program does not say it is version 1.0.0"
# The X server runs outside the root; the program reaches it through its abstract socket.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n 1 "$work/display")
mkdir -m 700 "$work/plain/tmp/runtime"
chroot "$work/plain" env -i PATH=/usr/bin:/bin HOME=/tmp DISPLAY="$display" \
  XDG_RUNTIME_DIR=/tmp/runtime XDG_STATE_HOME=/tmp/state vardelin >"$work/program.log" 2>&1 &
program=$!
shown=
for _ in $(seq 300); do
  if DISPLAY=$display xwininfo -root -tree | grep -q '"Fahrzeugtypeingabe": ("vardelin" "Vardelin")' &&
     [ -s "$work/plain/tmp/state/vardelin/drive_c/Leasing.log" ]; then
    shown=yes
    break
  fi
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill "$program" 2>/dev/null || true
status=0
wait "$program" || status=$?
[ -n "$shown" ] || fail "the installed program showed no naming window: $(cat "$work/program.log")"
[ "$status" -eq 0 ] || fail "the installed program ended with status $status on SIGTERM"
echo "without recommends: installed, started, naming window shown, start-up entry written"

install_into "$work/recommends"
for file in usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so \
            usr/share/qt6/translations/qtbase_de.qm usr/bin/xdg-open; do
  [ -e "$work/recommends/$file" ] || fail "with recommends, /$file did not come along"
done
echo "with recommends: the Wayland plugin, Qt's German texts and xdg-open came along"

piuparts -b "$base" -d bookworm -m "$mirror" --tmpdir="$work" -l "$work/piuparts.log" "$deb" \
  >/dev/null || { tail -n 40 "$work/piuparts.log" >&2; fail "piuparts failed"; }
echo "piuparts: $(tail -n 2 "$work/piuparts.log" | grep -o 'PASS: All tests.')"
