#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders both windows to PNG under Xvfb, at scale 1 and at QT_SCALE_FACTOR=2, and the printed
# page of the comparison window (scripts/printed-page.sh).
# Usage: screenshots.sh [folder]   (default docs/screenshots)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
out=${1:-$top/docs/screenshots}
set_up_and_build test test vardelin_screenshots
export LC_ALL=de_DE.UTF-8
xvfb-run -a -s "-screen 0 1600x1200x24" "$top/build/test/tools/vardelin_screenshots" "$out"
QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 1600x1200x24" \
  "$top/build/test/tools/vardelin_screenshots" "$out/scale2"
"$top/scripts/printed-page.sh" "$out/printed-page.png"
echo "Screenshots in $out"
