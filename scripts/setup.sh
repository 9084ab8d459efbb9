#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and running (or testing) the program needs, where
# they are missing, and makes the German locale available. Usage: setup.sh run|test|package|rpm|clean-root|fuzz|format|bench|windows
set -euo pipefail

kind=${1:-run}
# Each release's own names. Debian 12 has Qt SVG's plugins in the library's package and Liberation
# Sans Narrow in fonts-liberation; from Debian 13 on the plugins come apart and the narrow face is
# a package of its own.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "$release" in
  bookworm) svg=libqt6svg6 fonts=(fonts-liberation) clang_runtime=libclang-rt-14-dev ;;
  *) svg=qt6-svg-plugins fonts=(fonts-liberation fonts-liberation-sans-narrow)
     clang_runtime=libclang-rt-dev ;;
esac
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev qt6-qpa-plugins "$svg"
          libcups2-dev "${fonts[@]}" locales qt6-translations-l10n)
case "$kind" in
  run) ;;
  # The screen reader test reads the program through AT-SPI on a private session bus; the
  # display test runs it natively under a headless weston.
  test) packages+=(xvfb xauth x11-utils cups cups-client poppler-utils appstream desktop-file-utils
                   dpkg-dev file lintian man-db xdotool libnss-wrapper dbus-daemon at-spi2-core
                   python3-gi gir1.2-atspi-2.0 acl weston qt6-wayland rpm rpmlint
                   appstream-compose orca
                   # Another narrow face with Arial Narrow's widths, for the windows where
                   # Liberation Sans Narrow is missing; the SVG loader through which AppStream
                   # 1.0's catalogue generator reads the icon; the window manager of the desktop
                   # on which Orca hears a pointer click.
                   fonts-urw-base35 librsvg2-common openbox) ;;
  package) packages+=(dpkg-dev file) ;;
  rpm) packages+=(dpkg-dev file rpm rpmlint) ;;
  # The package check drives the installed program on Xvfb and under weston, outside the roots.
  clean-root) packages+=(dpkg-dev file debootstrap piuparts xvfb x11-utils xdotool weston) ;;
  # The Windows program cross-built (scripts/windows.sh) and tested under Wine.
  windows) packages+=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev nsis zip unzip icoutils wine wine64
                      xvfb xauth xdotool x11-utils python3 cups cups-client ghostscript
                      poppler-utils tesseract-ocr tesseract-ocr-deu) ;;
  fuzz) packages+=(clang "$clang_runtime") ;;
  format) packages+=(clang-format) ;;
  bench) packages+=(xvfb xauth python3 valgrind dbus-daemon) ;;
  *) echo "setup.sh: unknown kind '$kind' (run, test, package, rpm, clean-root, fuzz, format, bench or windows)" >&2; exit 2 ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# shellcheck source=apt.sh
source "$(dirname "$0")/apt.sh"

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # Another package manager (an unattended upgrade, a second install, the lists' update of a
  # freshly booted machine) may hold a lock: waited for, bounded, rather than fail at once.
  echo "Waiting up to ${VARDELIN_APT_LOCK_WAIT:-600} s for the package manager's locks where another holds them"
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi

# The program is made for German regional settings; the tests of the real settings need them.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
