#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything (incrementally) and runs the whole test suite headless.
# Environment: VARDELIN_WERROR=1 turns warnings into errors; VARDELIN_SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer; VARDELIN_PRESET names another configure preset
# of CMakePresets.json (test-release: optimised). Each preset builds in build/<preset>.
# VARDELIN_PACKAGE_TEST=0 leaves out test_package, which builds the package from clean copies of
# the tree whatever the preset: a second run of the suite on the same machine (another preset)
# would repeat it unchanged.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

werror=${VARDELIN_WERROR:-0}
preset=${VARDELIN_PRESET:-test}
[ "${VARDELIN_SANITIZE:-0}" = 1 ] && preset=sanitize
configure_args=(-DVARDELIN_WERROR=$([ "$werror" = 1 ] && echo ON || echo OFF))
set_up_and_build test "$preset"

# A private print server with a PDF queue as the default printer, for the real printing test.
trap stop_print_server EXIT
if ! start_print_server; then
  if [ "${CI:-}" = true ]; then
    echo "test.sh: the private print server did not start" >&2
    exit 1
  fi
  echo "test.sh: the private print server did not start; the real printing test will skip" >&2
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The test preset of the same name (CMakePresets.json) gives the time limit and the output.
cd "$top"
skip=()
[ "${VARDELIN_PACKAGE_TEST:-1}" = 0 ] && skip=(-E '^test_package$')
ctest --preset "$preset" -j "$(nproc)" ${skip[@]+"${skip[@]}"}
