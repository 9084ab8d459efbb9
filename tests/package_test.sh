#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with scripts/package.sh, checks it with lintian (any error or warning
# fails), unpacks it into a temporary root and starts the unpacked program on Xvfb to its naming
# window (tests/start_installed.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test.sh: $*" >&2; exit 1; }

deb=$("$here/../scripts/package.sh" "$work/out" | tail -n 1)
[ "$(dpkg-deb -f "$deb" Package)" = vardelin ] || fail "the package is not named vardelin"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0 ] || fail "the package's version is not 1.0.0"
# Found by dpkg-shlibdeps in the binary, beside what is loaded at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6printsupport6 libc6 qt6-qpa-plugins libqt6svg6 libcups2; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package: $depends"
done

allow_root=()
[ "$(id -u)" -eq 0 ] && allow_root=(--allow-root)
echo "lintian $(basename "$deb"):"
lintian "${allow_root[@]}" --display-info --fail-on error,warning "$deb" ||
  fail "lintian found errors or warnings"

dpkg-deb -x "$deb" "$work/root"
# lintian does not compare the changelog's newest entry with the package it comes in.
zcat "$work/root/usr/share/doc/vardelin/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = 1.0.0 ] ||
  fail "the changelog's newest entry is not version 1.0.0"
[ "$("$work/root/usr/bin/vardelin" --version)" = "Vardelin 1.0.0" ] ||
  fail "the packaged program does not say it is version 1.0.0"
"$here/start_installed.sh" "$work/root/usr/bin/vardelin" \
  "$work/root/usr/share/applications/io.github.vardelin.Vardelin.desktop"
echo "unpacked package ran"
