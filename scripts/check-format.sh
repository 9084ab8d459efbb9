#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks every C++ file of the tree against the committed .clang-format, and that every source
# file (code, build files, scripts, pictures) carries the licence's SPDX line; prints the files
# that differ and fails if there is one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if ! command -v clang-format >/dev/null; then
  "$top/scripts/setup.sh" format
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "formatting: ${#files[@]} files as .clang-format says"

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.h.in' '*.py' '*.sh' '*.cmake' '*.svg' \
  'CMakeLists.txt' '*/CMakeLists.txt' '.ci/run' '*.desktop' '*.metainfo.xml')
unlicensed=()
for file in "${sources[@]}"; do
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier: ' || unlicensed+=("$file")
done
if [ ${#unlicensed[@]} -gt 0 ]; then
  printf 'no SPDX-License-Identifier line near the top: %s\n' "${unlicensed[@]}" >&2
  exit 1
fi
echo "licence: ${#sources[@]} source files carry an SPDX line"
