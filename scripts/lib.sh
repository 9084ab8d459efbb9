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

# archive_uri: the Debian archive this machine installs its own release's packages from (its own
# apt sources say which), for debootstrap and piuparts of any release.
archive_uri() {
  local codename uri
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
    awk -v release="$codename" '$2 == release {print $1; exit}')
  [ -n "$uri" ] || { echo "this machine has no source for $codename's packages" >&2; return 1; }
  echo "$uri"
}

# base_root RELEASE: the tarball of a minimal root of RELEASE (debootstrap --variant=minbase),
# made once for every tree on the machine in /var/cache/vardelin (or VARDELIN_ROOT_CACHE); one
# run makes it, the others wait. Prints its path. Needs root.
base_root() {
  local release=$1 cache=${VARDELIN_ROOT_CACHE:-/var/cache/vardelin} uri stage
  local base=$cache/$release-minbase.tar.gz
  mkdir -p "$cache"
  (
    flock 9
    if [ ! -f "$base" ]; then
      uri=$(archive_uri) || exit 1
      stage=$(mktemp -d)
      chmod 755 "$stage" # the root folder of the tarball, as / is on a system
      debootstrap --variant=minbase "$release" "$stage" "$uri" >&2 || { rm -rf "$stage"; exit 1; }
      tar -C "$stage" -czf "$base.part" . && mv "$base.part" "$base"
      rm -rf "$stage"
    fi
  ) 9>"$cache/$release-minbase.lock" || return 1
  echo "$base"
}

# windows_root TREE: the folder of the Debian 13 root in which scripts/windows.sh builds the
# Windows program of TREE, kept from one run to the next (VARDELIN_WINDOWS_ROOT, if set).
windows_root() {
  echo "${VARDELIN_WINDOWS_ROOT:-/var/tmp/vardelin-windows-$(echo "$1" | sha256sum | cut -c1-8)}"
}
