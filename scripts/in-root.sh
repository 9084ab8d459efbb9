#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as root in a fresh minimal Debian root of the given release, on a clean copy of
# this tree (the files git knows or would take, nothing a build left) in /vardelin, as on a new
# machine of that release: /proc, /sys and /dev are mounted, the environment is empty but for
# PATH, HOME, TERM and CI. The release's archive is the one this machine installs its own
# packages from. The base root (debootstrap --variant=minbase) is made once for every tree on
# the machine and kept in /var/cache/vardelin; each run unpacks it anew and removes it after.
#
# Usage: in-root.sh [--root DIR] [--bind DIR]... RELEASE COMMAND [ARG...]
#   --root DIR  the root in DIR, made there from the base root where DIR is empty or missing, and
#               kept after the run (for another command in the same root); the tree is copied
#               in anew each time, its build folder kept.
#   --bind DIR  DIR of this machine at the same place in the root (a cache, say).
# Example: scripts/in-root.sh trixie env VARDELIN_WERROR=1 scripts/test.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
fail() { echo "in-root.sh: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "in-root.sh: needs root (chroot, debootstrap, mount)" >&2; exit 2; }

keep=
binds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --root) keep=$2; shift 2 ;;
    --bind) binds+=("$(cd "$2" && pwd)"); shift 2 ;;
    --) shift; break ;;
    -*) fail "unknown option $1" ;;
    *) break ;;
  esac
done
[ $# -ge 2 ] || { echo "usage: in-root.sh [--root DIR] [--bind DIR]... RELEASE COMMAND [ARG...]" >&2; exit 2; }
release=$1
shift

if [ "${VARDELIN_SETUP:-1}" != 0 ] && ! command -v debootstrap >/dev/null; then
  "$top/scripts/setup.sh" clean-root >&2
fi
base=$(base_root "$release")

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  root=$(cd "$keep" && pwd)
else
  root=$(mktemp -d "${TMPDIR:-/var/tmp}/vardelin-$release.XXXXXX")
fi
chmod 755 "$root"
mounted=()
cleanup() {
  local at
  for ((at = ${#mounted[@]} - 1; at >= 0; at--)); do
    umount -R "${mounted[at]}" 2>/dev/null || umount -R -l "${mounted[at]}" || true
  done
  [ -z "$keep" ] || return 0
  # Never remove through a mount that is still there.
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "in-root.sh: $root still has mounts; left in place" >&2
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT

[ -e "$root/etc/os-release" ] || tar -C "$root" -xzf "$base"
# The name server the machine uses, for the archive. A root that is thrown away needs no sync
# after each file that dpkg unpacks.
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
[ -n "$keep" ] || echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/vardelin-unsafe-io"
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys"
mounted+=("$root/sys")
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mounted+=("$root/dev")
for dir in ${binds[@]+"${binds[@]}"}; do
  mkdir -p "$root$dir"
  mount --bind "$dir" "$root$dir"
  mounted+=("$root$dir")
done

# A clean copy of the tree, as a fresh clone would give; in a kept root its builds stay, so
# that a build there goes on where it was.
if [ -n "$keep" ]; then
  mkdir -p "$root/vardelin"
  find "$root/vardelin" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
else
  rm -rf "$root/vardelin"
  mkdir "$root/vardelin"
fi
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 -r sh -c 'for f; do [ -e "$f" ] || [ -L "$f" ] && printf "%s\0" "$f"; done' sh |
     tar --null -T - -cf -) | tar -C "$root/vardelin" -xf -
else
  tar -C "$top" --exclude=./build -cf - . | tar -C "$root/vardelin" -xf -
fi

chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root TERM="${TERM:-dumb}" ${CI+CI="$CI"} \
  sh -c 'cd /vardelin && exec "$@"' sh "$@"
