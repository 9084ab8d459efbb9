#!/usr/bin/env bash
# Benchmarks, each against a floor measured in the same run: start-up time and peak memory of the
# program against a bare Qt program with as many controls (offscreen and under Xvfb), one
# evaluation against the label assignments alone, one log entry against one read of the log and
# one plain append. Prints the figures and their ratios.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" bench
build="$top/build/bench"
(cd "$top" && cmake --preset bench >/dev/null)
cmake --build "$build" --target bench_evaluation bench_log bench_startup_program bench_startup_floor
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bin="$build/bench"
export XDG_STATE_HOME="$out/state" XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
for display in offscreen xvfb; do
  for window in fahrzeugtypeingabe vardelin; do
    run=(env QT_QPA_PLATFORM=offscreen)
    [ "$display" = xvfb ] && run=(xvfb-run -a -s "-screen 0 1280x1024x24" env -u QT_QPA_PLATFORM)
    "${run[@]}" hyperfine -N --warmup 3 --runs 30 --export-json "$out/start-$display-$window.json" \
      "$bin/bench_startup_program $window" "$bin/bench_startup_floor $window" >/dev/null 2>&1
    for program in program floor; do
      for _ in 1 2 3 4 5; do
        "${run[@]}" /usr/bin/time -a -o "$out/rss-$display-$window-$program.txt" -f %M \
          "$bin/bench_startup_$program" "$window" >/dev/null 2>&1
      done
    done
  done
done
"$bin/bench_evaluation" --benchmark_format=json --benchmark_out="$out/evaluation.json" \
  --benchmark_out_format=json >/dev/null
"$bin/bench_log" --benchmark_format=json --benchmark_out="$out/log.json" \
  --benchmark_out_format=json >/dev/null
python3 "$top/bench/report.py" "$out"
