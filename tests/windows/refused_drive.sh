#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The log writer where Windows refuses a write, under Wine: Wine refuses exactly what the Unix
# user may not do, so the log test runs as a user who is not root ("nobody"), in a Wine prefix of
# that user's own, whose drive C: root folder and "C:\Program Files\Vardelin" are not writable
# for it, and whose "C:\Leasing.log" belongs to root (readable, not writable). The test's
# refusedWriteVirtualised rows then find their entries in that user's VirtualStore, and
# uncopiableLogLosesTheEntry finds that a log it may not even read loses the entry there.
# Usage: refused_drive.sh <build folder>
# Needs root (or sudo) to act as the other user; without either it says so and gives up.
set -euo pipefail
build=$1
user=${VARDELIN_WINE_USER:-nobody}
group=$(id -gn "$user")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}
if ! as_root true 2>/dev/null; then
  echo "refused_drive.sh: needs root or sudo to run as $user" >&2
  exit 1
fi

# The other user reaches the test program and its own folder, nothing else of this run.
run=$(mktemp -d /tmp/vardelin-refused.XXXXXX)
chmod 711 "$run"
home="$run/$user"
mkdir "$home"
cp "$build/tests/windows/test_windowslog.exe" "$home/"
as_root chown -R "$user:$group" "$home"
as_user() {
  as_root setpriv --reuid="$user" --regid="$group" --clear-groups \
    env -i PATH=/usr/bin:/bin HOME="$home" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
    WINEPREFIX="$home/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    "$@"
}
stop() { as_user wineserver -k 2>/dev/null || true; }
cleanup() {
  stop
  as_root rm -rf "$run"
}
trap cleanup EXIT

(cd "$home" && as_user wine wineboot --init >/dev/null 2>&1)
drive="$home/prefix/drive_c"
printf 'alt\r\n' | as_root tee "$drive/Leasing.log" >/dev/null
as_root chmod 644 "$drive/Leasing.log"
as_root mkdir -p "$drive/Program Files/Vardelin" "$drive/Program Files/Verschlossen"
# A log the user may neither write nor read, so that it cannot be copied to the VirtualStore.
printf 'geheim\r\n' | as_root tee "$drive/Program Files/Verschlossen/Leasing.log" >/dev/null
as_root chmod 600 "$drive/Program Files/Verschlossen/Leasing.log"
as_root chmod 555 "$drive"

status=0
(cd "$home" && as_user env VARDELIN_REFUSED_DRIVE_C=1 timeout 300 wine test_windowslog.exe \
  refusedWriteVirtualised uncopiableLogLosesTheEntry -o refused.txt,txt </dev/null >/dev/null 2>&1) || status=$?
grep -v '^PASS ' "$home/refused.txt" 2>/dev/null || echo "refused_drive.sh: no report" >&2
exit "$status"
