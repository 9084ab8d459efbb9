#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything (incrementally) and runs the whole test suite headless.
# Environment: VARDELIN_WERROR=1 turns warnings into errors; VARDELIN_SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer; VARDELIN_PRESET names another configure preset
# of CMakePresets.json (test-release: optimised). Each preset builds in build/<preset>.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" test

werror=${VARDELIN_WERROR:-0}
sanitize=${VARDELIN_SANITIZE:-0}
preset=${VARDELIN_PRESET:-test}
[ "$sanitize" = 1 ] && preset=sanitize
build="$top/build/$preset"
(cd "$top" && cmake --preset "$preset" \
  -DVARDELIN_WERROR=$([ "$werror" = 1 ] && echo ON || echo OFF) >/dev/null)
cmake --build "$build"

# A private print server with a PDF queue as the default printer, for the real printing test.
cups=$(mktemp -d /tmp/vardelin-cups.XXXXXX)
cleanup() { "$top/scripts/private-cups.sh" stop "$cups" || true; rm -rf "$cups" || true; }
trap cleanup EXIT
if "$top/scripts/private-cups.sh" start "$cups"; then
  export CUPS_SERVER="$cups/cups.sock" VARDELIN_PRINT_OUTPUT="$cups/out/print.pdf"
  unset LPDEST PRINTER # the server's default queue, not one the user's settings name
elif [ "${CI:-}" = true ]; then
  echo "test.sh: the private print server did not start" >&2
  exit 1
else
  echo "test.sh: the private print server did not start; the real printing test will skip" >&2
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
