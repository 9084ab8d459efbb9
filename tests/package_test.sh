#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds each package twice from two clean copies of the tree in different folders, under umask
# 002 and 022 and in two time zones: the two builds must be the same bytes. Then checks what a
# distribution checks.
# - deb (the default): the Debian package (scripts/package.sh): the relations (each dependency
#   with its reason), xz, the copyright file against the licences in the tree, lintian
#   --pedantic (any error, warning or pedantic tag fails), the changelog, and the unpacked
#   program started on Xvfb (tests/start_installed.sh).
# - rpm: the RPM package from its spec (the first build runs the tests in %check), with no
#   compiler warning, its relations, folders, changelog and rpmlint.
# - windows: the Windows program, zip and installer (scripts/windows.sh, with the static Qt that
#   an earlier scripts/windows.sh made).
# Installs nothing and writes only below $TMPDIR (and the Windows build's root); ends with status
# 77 (skipped) when a tool it needs is missing.
# Usage: package_test.sh [deb|rpm|windows]...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/.." && pwd)
fail() { echo "package_test.sh: $*" >&2; exit 1; }
source "$here/missingpiece.sh"
source "$source/scripts/lib.sh"
parts=("$@")
[ $# -gt 0 ] || parts=(deb)
for part in "${parts[@]}"; do
  case "$part" in
    deb | rpm | windows) ;;
    *) echo "usage: package_test.sh [deb|rpm|windows]..." >&2; exit 2 ;;
  esac
done
need_programs test_package dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev dpkg-buildflags:dpkg-dev \
  cpack:cmake lintian:lintian Xvfb:xvfb xwininfo:x11-utils
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A clean copy: the files of the tree that git knows or would take, nothing that a build left.
copy() {
  mkdir -p "$1"
  if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
      xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
      tar --null -T - -cf -) | tar -C "$1" -xf -
  else
    tar -C "$source" --exclude=./build -cf - . | tar -C "$1" -xf -
  fi
}
copy "$work/one/vardelin"
copy "$work/another folder/src"
unset SOURCE_DATE_EPOCH
# The Debian package: two builds, then what a distribution checks.
deb_package() {
  (umask 002 && cd / && TZ=Pacific/Kiritimati VARDELIN_SETUP=0 \
    "$work/one/vardelin/scripts/package.sh" "$work/out-one" >"$work/one.log" 2>&1) &
  one=$!
  (umask 022 && cd / && TZ=America/Los_Angeles VARDELIN_SETUP=0 \
    "$work/another folder/src/scripts/package.sh" "$work/out-another" >"$work/another.log" 2>&1) &
  another=$!
  wait "$one" || { tail -n 30 "$work/one.log" >&2; fail "the first package build failed"; }
  wait "$another" || { tail -n 30 "$work/another.log" >&2; fail "the second package build failed"; }
  deb=$(tail -n 1 "$work/one.log")
  twin=$(tail -n 1 "$work/another.log")
  if ! cmp -s "$deb" "$twin"; then
    sha256sum "$deb" "$twin" >&2
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$twin") >&2 || true
    fail "two builds of the same sources gave different packages"
  fi
  echo "reproducible: $(sha256sum "$deb" | cut -d' ' -f1) from both builds"

  [ "$(dpkg-deb -f "$deb" Package)" = vardelin ] || fail "the package is not named vardelin"
  [ "$(dpkg-deb -f "$deb" Version)" = 1.0.0 ] || fail "the package's version is not 1.0.0"
  # The files carry the newest changelog entry's time, not the time of the build.
  listing=$(dpkg-deb -c "$deb")
  first=${listing%%$'\n'*}
  [[ $first == *" 2026-12-22 12:00 "* ]] || fail "the files are not dated as the changelog: $first"
  [[ $(ar t "$deb") == *data.tar.xz* ]] || fail "the files are not compressed with xz: $(ar t "$deb")"

  # Each package the program depends on, and why, by its Debian 12 name (Debian 13's libraries
  # carry "t64" after it, for their 64-bit time); a dependency without a reason fails, as does a
  # reason that no dependency gives.
  declare -A reasons=(
    [libc6]="the C library (linked)"
    [libgcc-s1]="the compiler's run-time support (linked)"
    [libstdc++6]="the C++ library (linked)"
    [libqt6core6]="Qt Core (linked)"
    [libqt6gui6]="Qt GUI, which holds the X11 platform plugin (linked)"
    [libqt6widgets6]="Qt Widgets (linked)"
    [libqt6printsupport6]="Qt Print Support (linked by the print module)"
    [libxcb1]="the display check before Qt starts (linked)"
    [fonts-liberation]="the faces the window design maps its fonts to (looked up by name)"
    [fonts-liberation-sans-narrow]="the faces the window design maps its fonts to (looked up by name)"
    [libqt6svg6]="the pictures on screens of a device pixel ratio above 1 (Qt's SVG plugins)"
    [qt6-svg-plugins]="the pictures on screens of a device pixel ratio above 1 (Qt's SVG plugins)"
    [libcups2]="the print system, loaded by name (libcups.so.2) at the first print"
  )
  depends=$(dpkg-deb -f "$deb" Depends)
  mapfile -t named < <(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep . | sort -u)
  given=()
  for package in "${named[@]}"; do
    [ -n "${reasons[${package%t64}]+set}" ] || fail "Depends names $package, for no reason listed here"
    given+=("${reasons[${package%t64}]}")
  done
  for package in "${!reasons[@]}"; do
    printf '%s\n' "${given[@]}" | grep -qxF -- "${reasons[$package]}" ||
      fail "Depends lacks $package (${reasons[$package]}): $depends"
  done
  # The faces are those of the release the package is built on: the package that holds each face
  # here, whichever it is.
  for face in LiberationSans-Regular.ttf LiberationSansNarrow-Regular.ttf; do
    file=$(find /usr/share/fonts -name "$face" | head -n 1)
    [ -n "$file" ] || fail "no $face on this machine"
    holder=$(dpkg-query --search "$file" | sed 's/[:,].*//')
    printf '%s\n' "${named[@]}" | grep -qx -- "$holder" ||
      fail "Depends lacks $holder, which holds $face here: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland, qt6-translations-l10n, xdg-utils" ] ||
    fail "Recommends is not the Wayland plugin, Qt's translations and xdg-utils"
  for calculator in gnome-calculator kcalc qalculate-gtk galculator mate-calc; do
    [[ ", $(dpkg-deb -f "$deb" Suggests) |" == *[\ \|]"$calculator "[\|,]* ]] ||
      fail "Suggests lacks the calculator $calculator"
  done

  allow_root=()
  [ "$(id -u)" -eq 0 ] && allow_root=(--allow-root)
  echo "lintian --pedantic $(basename "$deb") (built under umask 002):"
  lintian "${allow_root[@]}" --pedantic --display-info --fail-on error,warning,pedantic "$deb" ||
    fail "lintian found errors, warnings or pedantic tags"

  dpkg-deb -x "$deb" "$work/root"
  # The copyright file has a stanza for each licence of the tree, and every file under another
  # licence than that of "Files: *" is named in a stanza with its licence.
  copyright=$work/root/usr/share/doc/vardelin/copyright
  grep -q '^Source: ' "$copyright" || fail "the copyright file has no Source:"
  stanzas=$(awk '/^Files: /{files=substr($0, 8)} /^License: /{if (files) print files "\t" $2; files=""}' "$copyright")
  main=$(awk -F'\t' '$1 == "*" {print $2}' <<<"$stanzas")
  cd "$work/one/vardelin"
  while IFS=: read -r file licence; do
    licence=${licence##*SPDX-License-Identifier: }
    licence=${licence%% *}
    grep -q "^License: $licence\$" "$copyright" || fail "no licence text for $licence ($file)"
    [ "$licence" = "$main" ] ||
      awk -F'\t' -v f="${file#./}" -v l="$licence" '{n = split($1, fs, " "); for (i = 1; i <= n; i++)
        if (fs[i] == f && $2 == l) found = 1} END {exit !found}' <<<"$stanzas" ||
      fail "$file is under $licence, but no Files: stanza says so"
  done < <(grep -r -m1 -o 'SPDX-License-Identifier: [A-Za-z][A-Za-z0-9.+-]*' --exclude-dir=build .)
  cd "$work"

  # lintian does not compare the changelog's newest entry with the package it comes in.
  zcat "$work/root/usr/share/doc/vardelin/changelog.gz" >"$work/changelog"
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = 1.0.0 ] ||
    fail "the changelog's newest entry is not version 1.0.0"
  [ "$("$work/root/usr/bin/vardelin" --version)" = "Vardelin 1.0.0" ] ||
    fail "the packaged program does not say it is version 1.0.0"
  "$here/start_installed.sh" "$work/root/usr/bin/vardelin" \
    "$work/root/usr/share/applications/io.github.vardelin.vardelin.desktop"
  echo "unpacked package ran"
}

# The RPM package from its spec, built twice as well: from the first copy with the tests run in
# its %check, from the second (with a blank in its path) without them, under another umask and
# time zone.
rpm_package() {
  local one another rpmfile twin requires needed program_strings srpm
  if ! command -v rpmbuild >/dev/null || ! command -v rpmlint >/dev/null; then
    [ "${CI:-}" != true ] || fail "rpmbuild or rpmlint is missing (Debian packages rpm, rpmlint)"
    echo "no RPM package checked: rpmbuild or rpmlint is missing (scripts/setup.sh test installs them)"
    return 0
  fi
  (umask 002 && cd / && TZ=Pacific/Kiritimati VARDELIN_SETUP=0 VARDELIN_JOBS=4 \
    "$work/one/vardelin/scripts/package.sh" --rpm "$work/rpm-one" >"$work/rpm-one.log" 2>&1) &
  one=$!
  (umask 022 && cd / && TZ=America/Los_Angeles VARDELIN_SETUP=0 VARDELIN_JOBS=4 VARDELIN_RPM_TESTS=0 \
    "$work/another folder/src/scripts/package.sh" --rpm "$work/rpm-another" >"$work/rpm-another.log" 2>&1) &
  another=$!
  wait "$one" || { tail -n 30 "$work/rpm-one.log" >&2; fail "the first RPM build failed"; }
  wait "$another" || { tail -n 30 "$work/rpm-another.log" >&2; fail "the second RPM build failed"; }
  rpmfile=$(tail -n 1 "$work/rpm-one.log")
  twin=$(tail -n 1 "$work/rpm-another.log")
  if ! cmp -s "$rpmfile" "$twin"; then
    sha256sum "$rpmfile" "$twin" >&2
    diff <(rpm -qp --dump "$rpmfile") <(rpm -qp --dump "$twin") >&2 || true
    fail "two builds of the same sources gave different RPM packages"
  fi
  echo "reproducible: $(sha256sum "$rpmfile" | cut -d' ' -f1) from both RPM builds"
  grep -q '^100% tests passed' "$work/rpm-one.log" || fail "the RPM build's %check ran no tests"
  # The optimised build with the distribution's flags gives no compiler warning either.
  if grep -E ': warning: ' "$work/rpm-one.log" "$work/rpm-another.log" >&2; then
    fail "the RPM builds gave compiler warnings"
  fi

  query() { rpm -qp --queryformat "$1" "$rpmfile" 2>/dev/null; }
  [ "$(query '%{LICENSE}')" = "GPL-3.0-or-later AND FSFAP" ] || fail "the RPM's licence is $(query '%{LICENSE}')"
  [ "$(query '%{URL}')" = https://github.com/vardelin/vardelin ] || fail "the RPM has no URL"
  [ "$(query '%{SUMMARY}')" = "Compare the lease costs of two vehicles" ] ||
    fail "the RPM's summary is $(query '%{SUMMARY}')"
  requires=$(rpm -qp --requires "$rpmfile" 2>/dev/null)
  for needed in 'libQt6Widgets.so.6()(64bit)' 'font(liberationsans)' 'font(liberationsansnarrow)' qt6-qtsvg \
                'libcups.so.2()(64bit)'; do
    grep -qxF -e "$needed" <<<"$requires" || fail "the RPM does not require $needed: $requires"
  done
  # The print module is the program's own: in its folder below the library folder, offered to no
  # other package.
  ! rpm -qp --provides "$rpmfile" 2>/dev/null | grep -q vardelin_print ||
    fail "the RPM provides the private print module: $(rpm -qp --provides "$rpmfile")"
  rpm -qpl "$rpmfile" 2>/dev/null | grep -qx /usr/lib64/vardelin/libvardelin_print.so ||
    fail "the print module is not in /usr/lib64/vardelin: $(rpm -qpl "$rpmfile")"
  rpm -qp --licensefiles "$rpmfile" 2>/dev/null | grep -q '/LICENSE$' || fail "the RPM marks no licence file"
  # The program finds that module from its own folder (the spec gives absolute install folders),
  # and holds no trace of the build's folder.
  mkdir "$work/rpm-root"
  rpm2archive - <"$rpmfile" | tar -xzf - -C "$work/rpm-root"
  program_strings=$(strings -a "$work/rpm-root/usr/bin/vardelin"; strings -a -el "$work/rpm-root/usr/bin/vardelin")
  grep -qx '\.\./lib64/vardelin/libvardelin_print\.so' <<<"$program_strings" ||
    fail "the RPM's program does not look for its print module in ../lib64/vardelin"
  ! grep -q -e vardelin-rpm -e BUILD/vardelin <<<"$program_strings" || fail "the RPM's program names its build folder"
  # The changelog is the project's own (the .deb's), entry by entry.
  awk '/^[a-z]/ {match($0, /\(([^)]*)\)/); version = substr($0, RSTART + 1, RLENGTH - 2); text = ""}
       /^  \* / {text = text "- " substr($0, 5) "\n"}
       /^    / {text = text "  " substr($0, 5) "\n"}
       /^ -- / {sub(/^ -- /, ""); split($0, parts, ">  "); split(parts[2], d, /[ ,]+/)
                printf "* %s %s %s %s %s> - %s-1\n%s\n", d[1], d[3], d[2], d[4], parts[1], version, text}' \
    "$source/resources/debian/changelog" >"$work/changelog.expected"
  rpm -qp --changelog "$rpmfile" 2>/dev/null | cmp -s "$work/changelog.expected" - ||
    fail "the RPM's changelog is not the project's: $(diff "$work/changelog.expected" <(rpm -qp --changelog "$rpmfile"))"
  srpm=$(find "$work/rpm-one" -name '*.src.rpm')
  echo "rpmlint $(basename "$rpmfile") $(basename "$srpm") vardelin.spec:"
  # Unsigned: a distribution signs the packages it ships with its own key.
  # A filter for a check of one rpmlint (Debian 13's spelling check) is unused with another's.
  rpmlint --ignore-unused-rpmlintrc -c "$source/packaging/rpm/rpmlint.toml" \
    -r "$source/packaging/rpm/vardelin.rpmlintrc" \
    "$rpmfile" "$srpm" "$source/packaging/rpm/vardelin.spec" || fail "rpmlint found errors"
}

# The Windows program: this tree's own build (scripts/windows.sh, brought up to date here; its
# tests leave the program, the zip and the installer the same bytes) and one more from the clean
# copy in the folder with a blank, without the tests, under umask 002 in another time zone, in
# the Debian 13 root of this tree's build: Vardelin.exe, the zip and the installer must be the
# same bytes. Only with a finished static Qt in the cache: the test never builds Qt.
windows_files() {
  VARDELIN_WINDOWS_ROOT=$(windows_root "$source")
  export VARDELIN_WINDOWS_ROOT
  local status=0
  VARDELIN_QT_BUILD=0 "$source/scripts/windows.sh" >"$work/windows-one.log" 2>&1 || status=$?
  if [ "$status" -eq 77 ]; then
    [ "${CI:-}" != true ] || fail "no finished static Qt in the cache (scripts/windows.sh builds it)"
    echo "no Windows files checked: no finished static Qt in the cache (scripts/windows.sh builds it)"
    return 0
  fi
  [ "$status" -eq 0 ] || { tail -n 30 "$work/windows-one.log" >&2; fail "this tree's Windows build failed"; }
  (umask 002 && cd / && TZ=Pacific/Kiritimati VARDELIN_QT_BUILD=0 VARDELIN_WINDOWS_TESTS=0 \
    "$work/another folder/src/scripts/windows.sh" >"$work/windows-another.log" 2>&1) ||
    { tail -n 30 "$work/windows-another.log" >&2; fail "the second Windows build failed"; }
  local file one another
  for file in stage/Vardelin.exe vardelin-1.0.0-windows.zip vardelin-1.0.0-setup.exe; do
    one="$source/build/windows/$file"
    another="$work/another folder/src/build/windows/$file"
    if ! cmp -s "$one" "$another"; then
      sha256sum "$one" "$another" >&2
      fail "two Windows builds of the same sources gave different $(basename "$file")"
    fi
    echo "reproducible: $(sha256sum "$one" | cut -d' ' -f1) $(basename "$file") from both builds"
  done
  # No folder of the static Qt's build (its prefix, its sources) in the program, stripped or
  # not, nor in the zip's (the installer's payload is the staged program: tests/windows/
  # installer.sh): the bytes would depend on the cache's place, and on Windows a drive-less
  # compiled-in prefix names a folder on the current drive where any user may put plugins.
  local cache=${VARDELIN_QT_CACHE:-/var/cache/vardelin} named
  unzip -p "$source/build/windows/vardelin-1.0.0-windows.zip" Vardelin.exe >"$work/zipped.exe"
  for file in "$source/build/windows/src/app/Vardelin.exe" "$source/build/windows/stage/Vardelin.exe" \
              "$work/zipped.exe"; do
    named=$( { strings -a "$file"; strings -a -el "$file"; } |
      grep -F -e "$cache/" -e qt_prfxpath= | grep -vx qt_prfxpath= || true)
    [ -z "$named" ] || fail "$file names the Qt build's folders: $(head -n 3 <<<"$named")"
  done
  echo "no folder of the Qt build in Vardelin.exe (built, staged and zipped)"
  echo "the zip holds:"
  unzip -Z1 "$source/build/windows/vardelin-1.0.0-windows.zip"
}

for part in "${parts[@]}"; do
  case "$part" in
    deb) deb_package ;;
    rpm) rpm_package ;;
    windows) windows_files ;;
  esac
done
