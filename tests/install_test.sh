#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program into a temporary prefix: the desktop file and the AppStream metainfo must
# pass their validators (pedantic) and compose into a software centre's catalogue without a hint,
# name the installed program and icon, the icon must be there as SVG and as PNG at each size,
# and the installed program must start on a display (tests/start_installed.sh); a print from
# beside the installed program must find the print module in the program's own library folder
# and reach the private print server.
# Usage: install_test.sh build-folder print_installed
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
print_installed=$2
source "$here/missingpiece.sh"
# The validators, the catalogue generator, and the display that the installed program starts on.
need_programs test_install desktop-file-validate:desktop-file-utils appstreamcli:appstream \
  file:file Xvfb:xvfb xwininfo:x11-utils
[ -x /usr/libexec/appstreamcli-compose ] ||
  missing test_install "appstreamcli compose" appstream-compose
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=io.github.vardelin.vardelin
fail() { echo "install_test.sh: $*" >&2; exit 1; }
desktop=$prefix/share/applications/$id.desktop
for file in bin/vardelin "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            share/man/man1/vardelin.1.gz share/man/de/man1/vardelin.1.gz \
            share/doc/vardelin/copyright share/doc/vardelin/changelog.gz; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

# Errors, warnings and hints alike: a clean desktop file gives no output at all.
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] ||
  { echo "desktop-file-validate: $report" >&2; exit 1; }
# The metainfo, and that its launchable is the installed desktop file: no remark at all, but
# that an AppStream before 1.0 (Debian 12's 0.16) does not know the developer element yet.
appstream=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
[ -n "$appstream" ] || fail "appstreamcli does not say its version"
before_1=no
[ "${appstream%%.*}" = 0 ] && before_1=yes
validation=$(appstreamcli validate-tree --no-net --pedantic --no-color "$prefix") ||
  fail "appstreamcli $appstream finds the metainfo invalid: $validation"
remarks=$(grep -E '^ *[EWIP]: ' <<<"$validation" || true)
[ "$before_1" = no ] || remarks=$(grep -Ev '^ *I: [^ ]+ unknown-tag developer$' <<<"$remarks" || true)
[ -z "$remarks" ] || fail "appstreamcli $appstream has remarks on the metainfo: $remarks"
grep -q '<developer id="[^"]*">' "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo names no developer by id"
# What a distribution's catalogue generator makes of the tree: no hint at all (but the same
# one before 1.0), and German as the language the program is complete in.
appstreamcli compose --no-net --no-color --prefix=/ --origin=vardelin --result-root="$prefix/composed" \
  --hints-dir="$prefix/hints" "$prefix" >/dev/null
hints=$(sed -n '/^- Unit: /,$p' "$prefix/hints/vardelin.hints.yaml")
if [ "$before_1" = yes ]; then
  hints=$(tr -d '\n' <<<"$hints" | sed 's/ *- tag: asv-unknown-tag *variables: *location: :[0-9]* *hint: developer//')
  grep -Eq '^- Unit: [^ ]+ *Hints: *(\[\]|- io\.github\.vardelin\.vardelin: *)$' <<<"$hints" ||
    fail "appstreamcli compose has hints: $hints"
else
  tail -n 1 <<<"$hints" | grep -qx '  Hints: \[\]' || fail "appstreamcli compose has hints: $hints"
fi
zgrep -q '<lang percentage="100">de</lang>' "$prefix/composed/share/swcatalog/xml/vardelin.xml.gz" ||
  fail "the composed catalogue does not say the program is complete in German"
# The validator takes a metainfo without releases or without German texts; a software centre
# would then show no version or only English.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" || true)
[ "$newest" = "<release version=\"$version\"" ] ||
  { echo "the newest release in the metainfo is not $version: $newest" >&2; exit 1; }
grep -q '<summary xml:lang="de">' "$metainfo" && grep -q '<p xml:lang="de">' "$metainfo" ||
  { echo "no German summary and description in the metainfo" >&2; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  { echo "no icon '$icon' in the hicolor theme" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
  [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] ||
    fail "no $size px PNG icon: $(file -b "$png")"
done
grep -q '^StartupNotify=true$' "$desktop" || fail "the desktop file does not ask for start-up notice"
summary=$(sed -n 's|^ *<summary>\(.*\)</summary>$|\1|p' "$prefix/share/metainfo/$id.metainfo.xml")
german=$(sed -n 's|^ *<summary xml:lang="de">\(.*\)</summary>$|\1|p' "$prefix/share/metainfo/$id.metainfo.xml")
[ -n "$summary" ] && [ ${#summary} -le 35 ] && [ -n "$german" ] && [ ${#german} -le 35 ] ||
  fail "a summary is longer than 35 characters (a software centre cuts it): '$summary', '$german'"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = vardelin ] || { echo "Exec= is not vardelin" >&2; exit 1; }
grep -q '^Keywords\[de\]=.*Auto;.*Kosten;.*Vergleich;' "$desktop"
grep -q '^Comment\[de\]=Vergleicht die Leasingkosten zweier Fahrzeuge$' "$desktop"

# The print module is a library of the program's own, in a folder that holds nothing else.
modules=$(find "$prefix" -name 'libvardelin_print.so')
case "$modules" in
  "$prefix"/lib/*/vardelin/libvardelin_print.so | "$prefix"/lib/vardelin/libvardelin_print.so) ;;
  *) echo "the print module is not in a private library folder: '$modules'" >&2; exit 1 ;;
esac
[ "$(stat -c %a "$modules")" = 644 ] || { echo "the print module is executable" >&2; exit 1; }
if [ -n "${CUPS_SERVER:-}" ]; then
  cp "$print_installed" "$prefix/bin/"
  QT_QPA_PLATFORM=offscreen "$prefix/bin/$(basename "$print_installed")"
  rm "$prefix/bin/$(basename "$print_installed")"
else
  echo "no private print server (CUPS_SERVER): the installed print is not tried"
fi

"$here/start_installed.sh" "$prefix/bin/vardelin" "$desktop"
echo "installed program ran"
