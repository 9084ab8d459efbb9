#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the program: an optimised build in build/package with Debian's
# hardening flags (dpkg-buildflags), stripped, its dependencies found from the binary by
# dpkg-shlibdeps. Writes the .deb into the given folder (default build/package/deb) and prints
# its path as the last line. Usage: package.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" package >&2

build="$top/build/package"
out=$(mkdir -p "${1:-$build/deb}" && cd "${1:-$build/deb}" && pwd)
mkdir -p "$build"
# One package build at a time in this tree (test runs of several presets may overlap).
exec 9>"$build/.package.lock"
flock 9
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cd "$top"
cmake --preset package \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$build" >&2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
deb="$out/vardelin_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB -B "$out") >&2
rm -rf "$out/_CPack_Packages"
[ -f "$deb" ] || { echo "package.sh: no package was made at $deb" >&2; exit 1; }
echo "$deb"
