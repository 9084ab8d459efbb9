#!/usr/bin/env bash
# Installs the program into a temporary prefix and starts the installed program on a display
# (under Xvfb where xvfb-run is there, else headless): it must write its start-up entry and end
# cleanly when asked to.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/vardelin share/applications/vardelin.desktop \
            share/icons/hicolor/scalable/apps/vardelin.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
grep -q '^Categories=.*Office;.*Finance;' "$prefix/share/applications/vardelin.desktop"
grep -q '^Comment=Vergleicht die Leasingkosten zweier Fahrzeuge$' "$prefix/share/applications/vardelin.desktop"

cat >"$prefix/run.sh" <<'RUN'
XDG_STATE_HOME="$1/state" "$1/bin/vardelin" &
pid=$!
for _ in $(seq 100); do [ -s "$1/state/vardelin/drive_c/Leasing.log" ] && break; sleep 0.1; done
[ -s "$1/state/vardelin/drive_c/Leasing.log" ] || { kill "$pid"; echo "no start-up entry" >&2; exit 1; }
kill -TERM "$pid"
wait "$pid"
RUN
if command -v xvfb-run >/dev/null; then
  env -u QT_QPA_PLATFORM xvfb-run -a bash "$prefix/run.sh" "$prefix"
else
  QT_QPA_PLATFORM=offscreen bash "$prefix/run.sh" "$prefix"
fi
grep -q 'wurde das Programm gestartet!' "$prefix/state/vardelin/drive_c/Leasing.log"
echo "installed program ran"
