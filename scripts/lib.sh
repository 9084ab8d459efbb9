# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts (sourced, not run): the set-up, configure and build of a preset, and the
# private print server. Sets top, the folder of the tree.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# set_up_and_build KIND PRESET [TARGET...]: installs what KIND needs (scripts/setup.sh; skipped
# when VARDELIN_SETUP=0, for a machine whose packages are already in place), configures the
# preset of CMakePresets.json with the cache settings in the array configure_args (if set), and
# builds the targets (all without) in build/PRESET.
set_up_and_build() {
  local kind=$1 preset=$2
  shift 2
  if [ "${VARDELIN_SETUP:-1}" != 0 ]; then
    "$top/scripts/setup.sh" "$kind" >&2
  fi
  (cd "$top" && cmake --preset "$preset" ${configure_args[@]+"${configure_args[@]}"} >/dev/null)
  cmake --build "$top/build/$preset" ${1+--target "$@"} >&2
}

# start_print_server: a private print server (scripts/private-cups.sh) in a new folder under
# $TMPDIR, its PDF queue the default printer; exports CUPS_SERVER and VARDELIN_PRINT_OUTPUT for
# the program and the tests. Fails when the server does not start. stop_print_server ends it.
print_server=
start_print_server() {
  print_server=$(mktemp -d "${TMPDIR:-/tmp}/vardelin-cups.XXXXXX")
  "$top/scripts/private-cups.sh" start "$print_server" || return 1
  export CUPS_SERVER="$print_server/cups.sock" VARDELIN_PRINT_OUTPUT="$print_server/out/print.pdf"
  unset LPDEST PRINTER # the server's default queue, not one the user's settings name
}
stop_print_server() {
  [ -n "$print_server" ] || return 0
  "$top/scripts/private-cups.sh" stop "$print_server" || true
  rm -rf "$print_server" || true
  print_server=
}
