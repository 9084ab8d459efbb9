#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for 64-bit Windows from Debian's own source of Qt (the Qt of the release it
# runs on, scripts/windows.sh runs it in a Debian 13 root: the Qt 6.8 LTS line), once, into a
# cache outside the tree keyed by the Qt version and the build's options; later runs find it
# there. Only what the program and its tests use: the modules Core, Gui, Widgets, PrintSupport and
# Test, without the features they leave unused. Prints the Qt prefix on standard output, and all
# else on standard error.
# Environment: VARDELIN_QT_CACHE (default /var/cache/vardelin), VARDELIN_JOBS (default: every
# core, nproc); VARDELIN_QT_BUILD=0 ends with status 77 instead of building a Qt that is not in
# the cache.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exec 3>&1 1>&2

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# shellcheck source=apt.sh
source "$top/scripts/apt.sh"

packages=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev
          perl python3 xz-utils)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Qt of this release (Debian 13's is the 6.8 LTS line), with Debian's fixes.
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${source_version%%+*}
# The unity build compiles Qt's sources in batches, which saves the headers' repeated parsing.
# Relocatable: a static Qt then takes the program's own folder as its prefix at run time, so its
# library paths (QLibraryInfo, the plugins' folder among them) stay in the program's folder. A
# fixed prefix such as this cache's would be compiled into every program, and on Windows a
# /var/cache/... without a drive names a folder on the current drive that any user may make and
# fill with plugins that Qt then loads.
options=(-release -static -feature-relocatable -qt-host-path /usr -xplatform win32-g++
         -nomake examples -nomake tests -unity-build -no-dbus -no-opengl -qt-zlib -qt-libpng -no-libjpeg -no-freetype -qt-harfbuzz
         -qt-pcre)
# Modules and features the program and its tests never use: each would only cost build time.
# (Direct2D stays: Qt 6.8's DirectWrite font database does not build without it; Direct2D 1.1
# only makes the Direct2D platform plugin, which the program does not load.) The program shows
# labels, line edits, tool and push buttons, context menus, tool tips and message boxes, prints
# straight to the default printer or into a PDF, and draws its text with DirectWrite (GDI under
# Wine): no FreeType, no dialogs but the message box. The widgets (and style sheets) that Qt's
# Windows 11 and Vista style names (item views, combo and spin boxes, sliders, tab bars, tool
# bars, graphics view...) stay, as that style does not build without them.
unused=(vulkan sql network concurrent xml printpreviewwidget printpreviewdialog printdialog
        textmarkdownreader textmarkdownwriter textodfwriter undocommand undostack undogroup
        undoview mdiarea calendarwidget movie gif sessionmanager itemmodeltester
        textbrowser syntaxhighlighter splashscreen lcdnumber dial
        keysequenceedit colordialog filedialog fontdialog progressdialog errormessage wizard
        statusbar toolbox datetimeedit splitter scroller fontcombobox
        treewidget listwidget tablewidget columnview datawidgetmapper whatsthis statustip
        systemtrayicon filesystemmodel imageformat_ppm imageformat_xbm mimetype-database
        permissions direct2d1_1)
for feature in "${unused[@]}"; do options+=("-no-feature-$feature"); done
# Debian's source lacks the tablet library's headers, so tablet support goes.
cmake_options=(-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
               -DFEATURE_tabletevent=OFF)
toolchain="$top/cmake/mingw-w64-x86_64.cmake"
# No folder of this build in Qt's objects (__FILE__ in Qt's warnings): the source and build
# folders, which are in the cache, by fixed names. The key holds the form, not the folders.
prefix_maps() { echo "-ffile-prefix-map=$1=qtbase -ffile-prefix-map=$2=qtbase-build"; }
# More of Qt in its unity build, precompiled headers only where they pay.
unity="$top/scripts/windows-qt-unity.cmake"
key=$( { echo "$source_version"; echo "${options[*]}"; echo "${cmake_options[*]}";
         prefix_maps SOURCE BUILD; cat "$toolchain" "$unity"; } | sha256sum | cut -c1-12)
cache=${VARDELIN_QT_CACHE:-/var/cache/vardelin}
prefix="$cache/qt-$qt_version-mingw-$key"

if [ ! -d "$cache" ] || [ ! -w "$cache" ]; then
  as_root mkdir -p "$cache"
  as_root chown "$(id -u):$(id -g)" "$cache"
fi

# A finished Qt is never changed again: found without waiting for a build of another Qt.
if [ -f "$prefix/.complete" ]; then
  echo "$prefix" >&3
  exit 0
fi
# One build at a time; a second run waits and then finds the finished cache.
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix" >&3
  exit 0
fi
# A caller that must not wait an hour for Qt (the package test) asks for a finished one only.
if [ "${VARDELIN_QT_BUILD:-1}" = 0 ]; then
  echo "windows-qt.sh: no finished Qt in $prefix, and VARDELIN_QT_BUILD=0 builds none" >&2
  exit 77
fi

# apt-get source needs a source line for the release the binary packages come from.
source_lines_for "qt6-base=$source_version"

# A build that was stopped (out of memory, a reboot) goes on where it stopped.
work="$cache/work-$key"
rm -rf "$prefix"
if [ ! -f "$work/build/build.ninja" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && apt-get source -q "qt6-base=$source_version" >/dev/null)
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  mkdir -p "$work/build"
  maps=$(prefix_maps "$src" "$work/build")
  (cd "$work/build" && nice "$src/configure" -prefix "$prefix" "${options[@]}" -- \
    "${cmake_options[@]}" -DCMAKE_C_FLAGS="$maps" -DCMAKE_CXX_FLAGS="$maps" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PROJECT_INCLUDE="$unity")
fi
cd "$work/build"
# What the build cost, for the CI budget: its processor time counts on a machine of two cores.
TIMEFORMAT="windows-qt.sh: Qt built in %R s, %U s user and %S s system time"
time nice cmake --build . --parallel "${VARDELIN_JOBS:-$(nproc)}"
cmake --install . >/dev/null
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix" >&3
