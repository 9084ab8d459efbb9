# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of the program against its floor, each run a fresh process: the two take turns
(A B, then B A, ...), so that a machine whose speed drifts moves both alike. Each run's time is
from the start of the process to its end (both end once their window's first frame is on the
screen); its peak memory is the kernel's account of the finished process.

Usage: startup.py OUT.json RUNS WARMUP BIN WINDOW...
"""
import json
import os
import sys
import time
from pathlib import Path


def run(argv):
    """One run: wall milliseconds and peak memory in MiB."""
    quiet = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_WRONLY, 0) for fd in (1, 2)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=quiet)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"startup.py: {' '.join(argv)} ended with {os.waitstatus_to_exitcode(status)}")
    return wall / 1e6, usage.ru_maxrss / 1024


def main():
    out, runs, warmup, bin_dir, *windows = sys.argv[1:]
    results = {}
    for window in windows:
        commands = {kind: [str(Path(bin_dir) / f"bench_startup_{kind}"), window]
                    for kind in ("program", "floor")}
        for _ in range(int(warmup)):
            for command in commands.values():
                run(command)
        figures = {kind: {"ms": [], "mib": []} for kind in commands}
        for turn in range(int(runs)):
            order = ("program", "floor") if turn % 2 == 0 else ("floor", "program")
            for kind in order:
                ms, mib = run(commands[kind])
                figures[kind]["ms"].append(ms)
                figures[kind]["mib"].append(mib)
        results[window] = figures
    Path(out).write_text(json.dumps(results, indent=1))


main()
