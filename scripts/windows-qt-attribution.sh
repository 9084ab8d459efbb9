#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The attribution files of the Qt source that the static Windows Qt was built from: every
# qt_attribution.json, the licence files each names and the source's LICENSES folder, taken from
# Debian's source package of the installed Qt (the version scripts/windows-qt.sh builds), unpacked
# only, and kept once in a cache outside the tree keyed by that version. Prints the folder on
# standard output and the source package's version on the next line; all else on standard error.
# Usage: windows-qt-attribution.sh <Qt prefix>   (checks that the prefix is of the same version)
# Environment: VARDELIN_QT_CACHE (default /var/cache/vardelin).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
qt=$1
exec 3>&1 1>&2

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# shellcheck source=apt.sh
source "$top/scripts/apt.sh"

source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${source_version#*:}
upstream=${upstream%%[+-]*}
built=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$qt"/lib/cmake/Qt6/Qt6ConfigVersion*.cmake \
          2>/dev/null | head -n 1)
if [ "$built" != "$upstream" ]; then
  echo "windows-qt-attribution.sh: the Qt in $qt is ${built:-of no known version}," \
       "the installed Qt's source $source_version" >&2
  exit 1
fi

cache=${VARDELIN_QT_CACHE:-/var/cache/vardelin}
kept="$cache/qt-attribution-$source_version"
if [ ! -d "$cache" ] || [ ! -w "$cache" ]; then
  as_root mkdir -p "$cache"
  as_root chown "$(id -u):$(id -g)" "$cache"
fi
# A lock of its own: the Qt build's lock is held for as long as Qt builds.
exec 9>"$cache/.attribution.lock"
flock 9
if [ -f "$kept/.complete" ]; then
  printf '%s\n%s\n' "$kept" "$source_version" >&3
  exit 0
fi

# apt-get source needs a source line for the release the binary packages come from.
source_lines_for "qt6-base=$source_version"

work=$(mktemp -d "$cache/attribution-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Unpacked with Debian's patches, as the Qt build took it; nothing is built.
(cd "$work" && apt-get source -q "qt6-base=$source_version" >/dev/null)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
rm -rf "$kept"
python3 - "$src" "$kept" <<'PYTHON'
import json, os, shutil, sys
source, kept = sys.argv[1:3]
def keep(path):
    os.makedirs(os.path.dirname(os.path.join(kept, path)), exist_ok=True)
    shutil.copyfile(os.path.join(source, path), os.path.join(kept, path))
for folder, folders, files in os.walk(source):
    folders[:] = sorted(f for f in folders if f not in ('.pc', 'debian'))
    if 'qt_attribution.json' not in files:
        continue
    here = os.path.relpath(folder, source)
    keep(os.path.join(here, 'qt_attribution.json'))
    with open(os.path.join(folder, 'qt_attribution.json'), encoding='utf-8') as f:
        parts = json.load(f, strict=False)  # some hold line breaks within their texts
    for part in parts if isinstance(parts, list) else [parts]:
        names = part.get('LicenseFiles') or [part.get('LicenseFile', '')]
        for name in filter(None, names):
            path = os.path.normpath(os.path.join(here, name))
            if os.path.isfile(os.path.join(source, path)):
                keep(path)
shutil.copytree(os.path.join(source, 'LICENSES'), os.path.join(kept, 'LICENSES'))
PYTHON
touch "$kept/.complete"
printf '%s\n%s\n' "$kept" "$source_version" >&3
