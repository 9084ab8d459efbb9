#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks, each against a floor measured in the same run: start-up to the first frame and peak
# memory of the program against a bare Qt program with as many controls, and one "Auswerten" until
# the window is repainted against the same texts and colours set directly (both offscreen and
# under Xvfb, program and floor in turn); one log entry against one read of the log and one plain
# append. Prints the tables of docs/benchmarks.md.
# Environment: VARDELIN_STARTUP_RUNS (default 40), VARDELIN_EVALUATION_RUNS (default 200).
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
startup_runs=${VARDELIN_STARTUP_RUNS:-40}
evaluation_runs=${VARDELIN_EVALUATION_RUNS:-200}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), load $(cut -d' ' -f1-3 /proc/loadavg)"
# Start-up and "Auswerten" on each display: offscreen, and a real X server (Xvfb) that stays up for
# all runs, as a desktop would.
for display in offscreen xvfb; do
  run=(env QT_QPA_PLATFORM=offscreen)
  [ "$display" = xvfb ] && run=(xvfb-run -a -s "-screen 0 1600x1200x24" env -u QT_QPA_PLATFORM)
  "${run[@]}" python3 "$top/bench/startup.py" "$out/start-$display.json" "$startup_runs" 3 "$bin" \
    fahrzeugtypeingabe vardelin
  "${run[@]}" "$bin/bench_evaluation" "$evaluation_runs" "$out/evaluation-$display.json"
done
# Log entries on logs of 1 KB to 1 GB: the first entry of fresh processes (the start-up entry)
# against one read(2) pass, with a warm cache and, as root, a cold one; then the later entries of
# one running process against one plain append each.
logs="$out/logs" && mkdir -p "$logs"
log_sizes=(1024 1048576 10485760 104857600 1073741824)
if [ "$(df -Pk "$logs" | awk 'NR == 2 { print $4 }')" -lt $((2 * 1048576 + 65536)) ]; then
  log_sizes=("${log_sizes[@]:0:4}")
  echo "less than 2 GB free beside $logs: no 1 GB log" >&2
fi
log_caches=(warm)
[ "$(id -u)" = 0 ] && log_caches+=(cold)
echo "log files on $(df -PT "$logs" | awk 'NR == 2 { print $2 }'), caches: ${log_caches[*]}" >"$out/log-setup.txt"
for size in "${log_sizes[@]}"; do
  "$bin/bench_log" make "$logs/Leasing.log" "$size"
  cp "$logs/Leasing.log" "$logs/twin.log"
  runs=15
  [ "$size" -ge 1073741824 ] && runs=7
  for cache in "${log_caches[@]}"; do
    for ((run = 0; run < runs; run++)); do
      for kind in first read; do
        if [ "$cache" = cold ]; then
          sync && echo 3 >/proc/sys/vm/drop_caches
        else
          "$bin/bench_log" read "$logs/Leasing.log" >/dev/null
        fi
        "$bin/bench_log" "$kind" "$logs/Leasing.log" >>"$out/log-$kind-$cache-$size.txt"
      done
    done
  done
  "$bin/bench_log" later "$logs/Leasing.log" "$logs/twin.log" 200 >"$out/log-later-$size.txt"
  rm -f "$logs/Leasing.log" "$logs/twin.log"
done
python3 "$top/bench/report.py" "$out"
