#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, cross-built with Debian 13's MinGW-w64 against a static Qt 6.8 (the LTS line)
# built from Debian 13's own source (scripts/windows-qt.sh, cached outside the tree), and tested
# under Debian 13's Wine: all of it in a Debian 13 root (scripts/in-root.sh), whatever the
# release of this machine. Builds Vardelin for 64-bit Windows in build/windows and packages it:
# build/windows/vardelin-1.0.0-setup.exe (per user, no administrator rights) and
# build/windows/vardelin-1.0.0-windows.zip, each with the program, its licence (COPYING.txt), the
# notices of the third-party parts it contains (NOTICES.txt) and where their source is kept
# (SOURCE.txt).
# Usage: windows.sh [build|test]; test also runs the tests under Wine (scripts/windows-tests.sh).
# Needs root (the Debian 13 root).
# Environment: VARDELIN_WERROR=1 turns warnings into errors; VARDELIN_WINDOWS_TESTS=0 builds the
# program and its packages without the tests (not with test); VARDELIN_QT_CACHE, VARDELIN_JOBS
# and VARDELIN_QT_BUILD as scripts/windows-qt.sh takes them; VARDELIN_WINDOWS_ROOT the folder of
# the Debian 13 root, kept from one run to the next (default /var/tmp/vardelin-windows-<the
# tree's checksum>).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
action=${1:-build}

if [ "${VARDELIN_IN_WINDOWS_ROOT:-0}" != 1 ]; then
  cache=${VARDELIN_QT_CACHE:-/var/cache/vardelin}
  mkdir -p "$cache"
  source "$top/scripts/lib.sh"
  root=$(windows_root "$top")
  # The tree itself, not a copy, so that the build folder and what it made stay here.
  exec "$top/scripts/in-root.sh" --root "$root" --bind "$top" --bind "$cache" trixie \
    env VARDELIN_IN_WINDOWS_ROOT=1 VARDELIN_QT_CACHE="$cache" \
    ${VARDELIN_WERROR+VARDELIN_WERROR="$VARDELIN_WERROR"} \
    ${VARDELIN_JOBS+VARDELIN_JOBS="$VARDELIN_JOBS"} \
    ${VARDELIN_QT_BUILD+VARDELIN_QT_BUILD="$VARDELIN_QT_BUILD"} \
    ${VARDELIN_WINDOWS_TESTS+VARDELIN_WINDOWS_TESTS="$VARDELIN_WINDOWS_TESTS"} \
    ${SOURCE_DATE_EPOCH+SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH"} \
    ${VARDELIN_WINE_SCREENSHOT+VARDELIN_WINE_SCREENSHOT="$VARDELIN_WINE_SCREENSHOT"} \
    "$top/scripts/windows.sh" "$action"
fi

"$top/scripts/setup.sh" windows

# The same sources give the same bytes wherever, under whatever umask and in whatever time zone
# they are built and wherever the static Qt is kept (it names none of its folders), as for the
# .deb: every time stamp (rcc's resources, the files in the zip and in the installer) is the
# newest changelog entry's, and the linker writes no PE time stamp.
umask 022
export TZ=UTC
changelog_date=$(sed -n 's/^ -- .*>  //p' "$top/resources/debian/changelog" | head -n 1)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -d "$changelog_date" +%s)}

qt=$("$top/scripts/windows-qt.sh")
# Qt's German texts go into the program (src/gui/CMakeLists.txt): they must be of the Qt it links.
upstream() { local version=${1#*:}; version=${version%-*}; echo "${version%%+*}"; }
qt_base=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_texts=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
if [ "$(upstream "$qt_base")" != "$(upstream "$qt_texts")" ]; then
  echo "windows.sh: Qt's translations ($qt_texts) are not of its Qt ($qt_base)" >&2
  exit 1
fi

# The pictures are rendered at build time by a tool that runs here: built for this machine.
host="$top/build/windows-host"
cmake -S "$top" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARDELIN_TESTS=OFF >/dev/null
cmake --build "$host" --target vardelin_renderpictures vardelin_rendericon

# Debian 13's Qt leaves out the plugins unless asked (its distribution default): a static program
# without the Windows platform plugin cannot start.
build="$top/build/windows"
# A build folder configured against another static Qt (another version or cache key) keeps that
# Qt's paths in its cache whatever toolchain file it is given now, and would mix the two: it
# starts afresh.
if [ -f "$build/CMakeCache.txt" ] &&
   ! grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
  echo "windows.sh: $build was configured against another Qt; it is built afresh" >&2
  rm -rf "$build"
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DVARDELIN_HOST_RENDERPICTURES="$host/tools/renderpictures/vardelin_renderpictures" \
  -DVARDELIN_HOST_RENDERICON="$host/tools/renderpictures/vardelin_rendericon" \
  -DVARDELIN_WERROR=$([ "${VARDELIN_WERROR:-0}" = 1 ] && echo ON || echo OFF) \
  -DVARDELIN_TESTS=$([ "${VARDELIN_WINDOWS_TESTS:-1}" = 0 ] && echo OFF || echo ON) >/dev/null
cmake --build "$build"

# What the installer and the zip hold.
stage="$build/stage"
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" --strip >/dev/null
version=$(sed -n 's/^project(Vardelin VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
cp "$top/LICENSE" "$stage/COPYING.txt"
# The notices from the attribution files of the Qt source the static Qt was built from.
{ read -r attribution; read -r qt_source; } < <("$top/scripts/windows-qt-attribution.sh" "$qt")
[ -n "${qt_source:-}" ] || { echo "windows.sh: no attribution files of Qt's source" >&2; exit 1; }
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }
python3 "$top/scripts/windows-notices.py" "$attribution" "$qt" \
  "$top/resources/windows/qt-parts.txt" "$stage" "$version" "qt6-base $qt_source" \
  "$(source_of mingw-w64-x86-64-dev)" "$(source_of g++-mingw-w64-x86-64-posix)" \
  /usr/share/doc/mingw-w64-x86-64-dev/copyright
zip_file="$build/vardelin-$version-windows.zip"
rm -f "$zip_file"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort | zip -q -X -@ "$zip_file")
copyright=$(sed -n 's/^Copyright: /Copyright (C) /p' "$top/resources/debian/copyright" | head -n 1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
  -DOUTFILE="$build/vardelin-$version-setup.exe" -DLICENSE="$top/LICENSE" \
  -DICON="$build/src/app/vardelin.ico" -DCOPYRIGHT="$copyright" "$top/resources/windows/vardelin.nsi"
echo "Windows program: $build/vardelin-$version-setup.exe and $zip_file"

if [ "$action" = test ]; then
  "$top/scripts/windows-tests.sh" "$build"
fi
