#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the comparison window after an evaluation through the real printer service to a private
# print server (scripts/private-cups.sh) and renders the printed PDF page to PNG with pdftoppm.
# Usage: printed-page.sh [file]   (default docs/screenshots/printed-page.png)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/docs/screenshots/printed-page.png}
"$top/scripts/setup.sh" test
(cd "$top" && cmake --preset test >/dev/null)
cmake --build "$top/build/test" --target test_realprinting
cups=$(mktemp -d /tmp/vardelin-cups.XXXXXX)
cleanup() { "$top/scripts/private-cups.sh" stop "$cups" || true; rm -rf "$cups" || true; }
trap cleanup EXIT
"$top/scripts/private-cups.sh" start "$cups"
unset LPDEST PRINTER
CUPS_SERVER="$cups/cups.sock" VARDELIN_PRINT_OUTPUT="$cups/out/print.pdf" QT_QPA_PLATFORM=offscreen \
  "$top/build/test/tests/test_realprinting" printsThePdfOfTheWindow >/dev/null
mkdir -p "$(dirname "$out")"
pdftoppm -png -r 72 -singlefile "$cups/out/print.pdf" "${out%.png}"
echo "Printed page in $out"
