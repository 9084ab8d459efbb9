#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for the given number of seconds, all at once, starting from the committed seeds.
# Usage: fuzz.sh [seconds]   (default 60)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
seconds=${1:-60}
build="$top/build/fuzz"
targets=(textnumber evaluation logcontent)
set_up_and_build fuzz fuzz "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=0
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  (cd "$work" && "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
     -timeout=10 -rss_limit_mb=2048 "$work/$target" "$top/fuzz/corpus/$target" \
     >"$work/$target.log" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if ! wait "${pids[$i]}"; then failed=1; fi
done
for target in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/$target.log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -n 1 | grep -o '[0-9]*$' || echo '?')
  echo "fuzz_$target: $runs executions in ${seconds}s, coverage $cov edges, corpus $(ls "$work/$target" | wc -l) new inputs"
  if grep -q 'ERROR: \|runtime error' "$work/$target.log"; then
    failed=1
    grep -m 20 -A 20 'ERROR: \|runtime error' "$work/$target.log" >&2
    cp "$work"/crash-* "$top/build/" 2>/dev/null || true
  fi
done
[ "$failed" = 0 ] || { echo "fuzzing found a fault (inputs copied to build/)" >&2; exit 1; }
echo "fuzzing: no faults"
