#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the program (--deb, the default) and with --rpm the RPM package:
# the .deb from an optimised build in build/package with Debian's hardening flags
# (dpkg-buildflags), stripped, its library dependencies found from the binary; the RPM package
# from its spec in a folder of rpmbuild's own. The same sources give the same bytes: the time stamps are
# the newest changelog entry's (SOURCE_DATE_EPOCH, unless given), the umask is 022 and the time
# zone UTC, whatever the caller's. Writes the packages into the given folder (default
# build/package/deb) and prints the path of each as the last lines (the source RPM goes beside
# the RPM).
# Environment: VARDELIN_SETUP=0 skips installing the build's Debian packages; VARDELIN_RPM_TESTS=0
# builds the RPM package without its tests (rpmbuild --without tests).
# Usage: package.sh [--deb] [--rpm] [folder]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
deb=0 rpm=0
while [ $# -gt 0 ]; do
  case "$1" in
    --deb) deb=1; shift ;;
    --rpm) rpm=1; shift ;;
    *) break ;;
  esac
done
[ "$rpm" = 1 ] || deb=1
umask 022
export TZ=UTC LC_ALL=C.UTF-8
changelog_date=$(sed -n 's/^ -- .*>  //p' "$top/resources/debian/changelog" | head -n 1)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -d "$changelog_date" +%s)}

build="$top/build/package"
out=$(mkdir -p "${1:-$build/deb}" && cd "${1:-$build/deb}" && pwd)
mkdir -p "$build"
# One package build at a time in this tree (test runs of several presets may overlap).
exec 9>"$build/.package.lock"
flock 9
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags maps the tree's own path out of the debugging data (-ffile-prefix-map), so the
# folder the tree sits in leaves no trace in the binary (nor in its build id). It writes the path
# as it is, which a blank would split: the map is quoted for the shell that runs each compile.
cd "$top"
prefix_map="-ffile-prefix-map=$top=."
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cxxflags="${cxxflags//"$prefix_map"/} $(printf '%q' "$prefix_map")"
configure_args=(-DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
                -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
version=$(sed -n 's/^project(Vardelin VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
packages=()
if [ "$deb" = 1 ]; then
  set_up_and_build package package
  debfile="$out/vardelin_${version}_$(dpkg --print-architecture).deb"
  rm -f "$debfile"
  (cd "$build" && cpack -G DEB -B "$out") >&2
  [ -f "$debfile" ] || { echo "package.sh: no package was made at $debfile" >&2; exit 1; }
  packages+=("$debfile")
  rm -rf "$out/_CPack_Packages"
fi
if [ "$rpm" = 1 ]; then
  # The spec (packaging/rpm/vardelin.spec) built from the release tarball, as git archive makes
  # it, here from the tree's files as they are (those git knows or would take, without build/),
  # with the changelog's time and no owner, in a folder of rpmbuild's own. Debian has none of the
  # build's requirements by their Fedora names, so rpmbuild does not check them (--nodeps).
  [ "${VARDELIN_SETUP:-1}" = 0 ] || "$top/scripts/setup.sh" rpm >&2
  rpmfile="$out/vardelin-${version}-1.$(uname -m).rpm"
  rm -f "$rpmfile"
  # rpmbuild takes a blank in its folder's path for two arguments.
  tmp=${TMPDIR:-/tmp}
  [[ $tmp != *[[:space:]]* ]] || tmp=/tmp
  topdir=$(mktemp -d "$tmp/vardelin-rpm.XXXXXX")
  trap 'rm -rf "$topdir"' EXIT
  mkdir -p "$topdir/SOURCES"
  if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list_files() { git ls-files -z --cached --others --exclude-standard; }
  else
    list_files() { find . -path ./build -prune -o ! -type d -printf '%P\0'; }
  fi
  list_files | while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    LC_ALL=C sort -z |
    tar --null --no-recursion --transform "s|^|vardelin-$version/|" \
      --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=go-w \
      --format=gnu -cf - -T - | gzip -9n >"$topdir/SOURCES/vardelin-$version.tar.gz"
  # The binary package on its own (-bb), then the source package (-bs): a binary package built
  # together with its source package (-ba) records the source package's digest, and the source
  # package holds the spec as rpmbuild expanded it, with this temporary folder's path and the
  # tests' switch in it; built on its own, the binary package is the same bytes from any folder,
  # with the tests run or not.
  # The spec goes into the source package with its mode: the same whatever the tree's umask was.
  install -D -m 644 "$top/packaging/rpm/vardelin.spec" "$topdir/SPECS/vardelin.spec"
  without=()
  [ "${VARDELIN_RPM_TESTS:-1}" != 0 ] || without=(--without tests)
  for stage in -bb -bs; do
    rpmbuild "$stage" --nodeps ${without[@]+"${without[@]}"} --define "_topdir $topdir" \
      --define "_smp_ncpus_max ${VARDELIN_JOBS:-8}" "$topdir/SPECS/vardelin.spec" >&2
    without=()
  done
  cp "$topdir/RPMS/$(uname -m)/$(basename "$rpmfile")" "$rpmfile"
  cp "$topdir/SRPMS/vardelin-$version-1.src.rpm" "$out/"
  packages+=("$rpmfile")
fi
printf '%s\n' "${packages[@]}"
