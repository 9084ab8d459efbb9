#!/usr/bin/env bash
# Checks every C++ file of the tree against the committed .clang-format; prints the files that
# differ and fails if there is one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if ! command -v clang-format >/dev/null; then
  "$top/scripts/setup.sh" format
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "formatting: ${#files[@]} files as .clang-format says"
