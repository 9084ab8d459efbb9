# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the set-up scripts (they define as_root): apt-get that waits, bounded, for the
# package manager's locks where another program holds them, as an unattended upgrade or the
# package lists' update of a freshly booted machine does. apt-get waits for the dpkg lock itself
# (DPkg::Lock::Timeout) but gives up at once on the package lists' lock (/var/lib/apt/lists/lock)
# and the downloads' lock: on those it is run again until the wait is over.
# Environment: VARDELIN_APT_LOCK_WAIT, the wait in seconds (default 600).

# apt_get ARGUMENT...: as root, with the environment of a non-interactive install.
apt_get() {
  local wait=${VARDELIN_APT_LOCK_WAIT:-600}
  local deadline=$((SECONDS + wait)) status output
  output=$(mktemp)
  while :; do
    if as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$wait" "$@" \
      2>&1 | tee "$output"; then
      status=0
    else
      status=${PIPESTATUS[0]}
    fi
    [ "$status" -ne 0 ] || break
    # The lock's path is in the message whatever the language.
    grep -q -e '/var/lib/apt/lists/lock' -e '/var/cache/apt/archives/lock' "$output" &&
      [ "$SECONDS" -lt "$deadline" ] || break
    echo "apt-get: another program holds the package manager's lock; trying again in 5 s" >&2
    sleep 5
  done
  rm -f "$output"
  return "$status"
}

# source_lines_for PACKAGE=VERSION: where apt-get source cannot find that source yet, adds source
# lines made from the machine's own binary lines of the running release (one-line or deb822
# form), so that they name no other archive, and updates the lists.
source_lines_for() {
  apt-get source --print-uris -qq "$1" >/dev/null 2>&1 && return 0
  local release list
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    case "$list" in */vardelin-src-*) continue ;; esac
    grep -E "^deb[[:space:]].*[[:space:]]$release[[:space:]]" "$list" | sed 's/^deb /deb-src /' |
      as_root tee "/etc/apt/sources.list.d/vardelin-src-$(basename "$list" .list).list" >/dev/null
  done
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    case "$list" in */vardelin-src-*) continue ;; esac
    grep -q '^Types:.*\bdeb\b' "$list" || continue
    grep -q "^Suites:.*\b$release\b" "$list" || continue
    sed 's/^Types:.*/Types: deb-src/' "$list" |
      as_root tee "/etc/apt/sources.list.d/vardelin-src-$(basename "$list")" >/dev/null
  done
  apt_get update -q
}
