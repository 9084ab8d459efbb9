#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program (incrementally) and starts it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
set_up_and_build run release vardelin
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show the program on; start it from a desktop session, or without one as: xvfb-run -a $top/build/release/src/app/vardelin" >&2
  exit 2
fi
exec "$top/build/release/src/app/vardelin" "$@"
