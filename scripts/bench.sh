#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks, each against a floor measured in the same run: the start-up of the installed program
# (its own main(), fresh processes) to the first frame of each window against a bare Qt program
# showing the same windows, with peak memory and callgrind instructions; "Auswerten" until the
# window is repainted against the same texts and colours set directly, later clicks in one process
# and the first click of a session in fresh processes (both offscreen and under Xvfb, each on a
# private session bus); log entries against their floor (open, one read pass, one append, close),
# warm and with the log evicted from the cache. Writes docs/benchmarks.md (bench/report.py) and prints it.
# Environment: VARDELIN_STARTUP_RUNS (default 40), VARDELIN_EVALUATION_RUNS (default 200),
# VARDELIN_CALLGRIND_RUNS (default 3), VARDELIN_BENCH_REPORT (default docs/benchmarks.md),
# VARDELIN_BENCH_LOG_MAX (the largest log in bytes, default 1073741824), VARDELIN_BENCH_PARTS
# ("all", the default, or "log": the log entries only; the report keeps the other tables of the
# run it had, saying which run each comes from).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build="$top/build/bench"
set_up_and_build bench bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bin="$build/bench"
# The program as a user has it: installed and stripped, started through its own main().
prefix="$out/prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
export LC_ALL=de_DE.UTF-8 XDG_STATE_HOME="$out/state" XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
startup_runs=${VARDELIN_STARTUP_RUNS:-40}
evaluation_runs=${VARDELIN_EVALUATION_RUNS:-200}
callgrind_runs=${VARDELIN_CALLGRIND_RUNS:-3}

machine() {
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "processor: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
  echo "memory: $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)"
  echo "system: Linux $(uname -r), $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
}
machine >"$out/machine.txt"
echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/machine.txt"

# Start-up and "Auswerten" on each display, each on a private session bus as a desktop has one:
# offscreen, and a real X server (Xvfb) that stays up for all runs; the later clicks' instructions
# under callgrind beside their times.
parts=${VARDELIN_BENCH_PARTS:-all}
case "$parts" in all | log) ;; *) echo "VARDELIN_BENCH_PARTS: all or log" >&2 && exit 2 ;; esac
for display in offscreen xvfb; do
  [ "$parts" = all ] || break
  run=(dbus-run-session -- env QT_QPA_PLATFORM=offscreen)
  [ "$display" = xvfb ] && run=(dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1200x24"
    env -u QT_QPA_PLATFORM)
  "${run[@]}" python3 "$top/bench/startup.py" "$out/start-$display.json" "$startup_runs" 3 \
    "$callgrind_runs" "$prefix/bin/vardelin" "$bin/bench_startup_floor" \
    "$bin/libbench_startupdriver.so" fahrzeugtypeingabe vardelin
  "${run[@]}" "$bin/bench_evaluation" "$evaluation_runs" "$out/evaluation-$display.json"
  # The instructions of each of 20 later clicks, of the program and of the floor, under callgrind.
  for counted in program floor; do
    "${run[@]}" VARDELIN_BENCH_COUNT=$counted valgrind --tool=callgrind --instr-atstart=no \
      --callgrind-out-file="$out/clicks-$counted" "$bin/bench_evaluation" 20 "$out/discarded.json" \
      >/dev/null 2>&1
    awk '/^totals:/ && $2 > 0 { print $2 }' "$out/clicks-$counted".* \
      >"$out/evaluation-instructions-$counted-$display.txt"
    rm -f "$out/clicks-$counted" "$out/clicks-$counted".*
  done
done

# Log entries on logs of 1 KB to 1 GB against their floor (open the log, one read(2) pass in
# page-aligned 256 KiB pieces, one append, close), with the log in the cache and evicted from it
# (only the log: the rest of the machine keeps its cache): the entry of a fresh process against
# the floor in a fresh process, 15 of each in turn (each after one run of its own work on a small
# log; on the 1 KB log also as the first work of the process, nothing run before), and later
# entries in one process, each beside one floor on a log of the same size; every entry and floor
# is cut back to the log's size outside the time. The instructions of an entry and of the floor
# under callgrind beside the times.
logs="$out/logs" && mkdir -p "$logs"
log_sizes=()
for size in 1024 1048576 104857600 1073741824; do
  [ "$size" -le "${VARDELIN_BENCH_LOG_MAX:-1073741824}" ] && log_sizes+=("$size")
done
if [ "${log_sizes[-1]}" = 1073741824 ] &&
   [ "$(df -Pk "$logs" | awk 'NR == 2 { print $4 }')" -lt $((2 * 1048576 + 65536)) ]; then
  log_sizes=("${log_sizes[@]:0:3}")
  echo "less than 2 GB free beside $logs: no 1 GB log" >&2
fi
echo "$(df -PT "$logs" | awk 'NR == 2 { print $2 }')" >"$out/log-filesystem.txt"
# prepare CACHE FILE: the file read just before (warm) or evicted from the cache alone (cold).
prepare() {
  if [ "$1" = cold ]; then
    python3 "$top/bench/evict.py" "$2"
  else
    cat "$2" >/dev/null
  fi
}
for size in "${log_sizes[@]}"; do
  "$bin/bench_log" make "$logs/Leasing.log" "$size"
  cp "$logs/Leasing.log" "$logs/twin.log"
  runs=15
  later=200
  [ "$size" -ge 104857600 ] && later=30
  for cache in warm cold; do
    for ((run = 0; run < runs; run++)); do
      prepare "$cache" "$logs/Leasing.log"
      "$bin/bench_log" entry "$logs/Leasing.log" >>"$out/log-entry-$cache-$size.txt"
      prepare "$cache" "$logs/twin.log"
      "$bin/bench_log" floor "$logs/twin.log" >>"$out/log-floor-$cache-$size.txt"
      if [ "$size" = 1024 ]; then
        prepare "$cache" "$logs/Leasing.log"
        "$bin/bench_log" entry "$logs/Leasing.log" first >>"$out/log-first-entry-$cache-$size.txt"
        prepare "$cache" "$logs/twin.log"
        "$bin/bench_log" floor "$logs/twin.log" first >>"$out/log-first-floor-$cache-$size.txt"
      fi
    done
    "$bin/bench_log" later "$logs/Leasing.log" "$logs/twin.log" "$later" "$cache" \
      >"$out/log-later-$cache-$size.txt"
  done
  if [ "$size" = 1024 ]; then
    # Instructions of the measured work of a fresh process, the entry's and the floor's, after
    # the warm-up and as the first work of the process, with the dynamic loader's share.
    for kind in entry floor; do
      for when in warm first; do
        prepare warm "$logs/Leasing.log"
        valgrind --tool=callgrind --toggle-collect='*measuredWork*' \
          --callgrind-out-file="$out/callgrind.out" "$bin/bench_log" "$kind" "$logs/Leasing.log" \
          $([ "$when" = first ] && echo first) >/dev/null 2>&1
        callgrind_annotate --inclusive=no --threshold=100 "$out/callgrind.out" \
          >"$out/callgrind-fresh-$kind-$when.txt"
      done
    done
  fi
  if [ "$size" -le 1048576 ]; then
    # Instructions of the process per later entry and per floor: the difference of two runs of
    # 20 and 120 entries, so that the first entry and the start cancel out.
    for count in 20 120; do
      valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$bin/bench_log" \
        later "$logs/Leasing.log" "$logs/twin.log" "$count" warm >/dev/null 2>&1
      callgrind_annotate --inclusive=yes --threshold=100 "$out/callgrind.out" \
        >"$out/callgrind-$size-$count.txt"
    done
  fi
  rm -f "$logs"/*
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/machine.txt"
python3 "$top/bench/report.py" "$out" "${VARDELIN_BENCH_REPORT:-$top/docs/benchmarks.md}"
