# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test scripts: what a test does where a piece from another Debian package is
# missing. A distribution's build root holds the build's dependencies only: there the test ends
# with status 77 (ctest: skipped) and names the package. In CI (CI=true), whose set-up installs
# every such package, a missing piece is a fault of the set-up: the test fails.
# missing TEST WHAT PACKAGE
missing() {
  local why="$2 is missing (Debian package $3; scripts/setup.sh test installs it)"
  if [ "${CI:-}" = true ]; then
    echo "$1 failed: $why" >&2
    exit 1
  fi
  echo "$1 skipped: $why" >&2
  exit 77
}
# need_programs TEST PROGRAM:PACKAGE...: each program on the PATH, or missing.
need_programs() {
  local test=$1 entry
  shift
  for entry in "$@"; do
    command -v "${entry%%:*}" >/dev/null || missing "$test" "${entry%%:*}" "${entry#*:}"
  done
}
