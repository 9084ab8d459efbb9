#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the comparison window after an evaluation through the real printer service to a private
# print server (scripts/private-cups.sh) and renders the printed PDF page to PNG with pdftoppm.
# Usage: printed-page.sh [file]   (default docs/screenshots/printed-page.png)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
out=${1:-$top/docs/screenshots/printed-page.png}
set_up_and_build test test test_realprinting
trap stop_print_server EXIT
start_print_server
QT_QPA_PLATFORM=offscreen "$top/build/test/tests/test_realprinting" printsThePdfOfTheWindow >/dev/null
mkdir -p "$(dirname "$out")"
pdftoppm -png -r 72 -singlefile "$VARDELIN_PRINT_OUTPUT" "${out%.png}"
echo "Printed page in $out"
