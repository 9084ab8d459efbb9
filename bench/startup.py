# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of the installed program against its floor, each run a fresh process started through
its own main(), with the driver preloaded into both (startupdriver.cpp): it ends the process at
the first frame of the naming window, or names the vehicles, presses "Weiter  ---->" and ends it
at the first frame of the comparison window. The two take turns (A B, then B A, ...), so that a
machine whose speed drifts moves both alike. Each run's time is from the start of the process to
its end; its peak memory is the kernel's account of the finished process. Beside the times, the
instructions of whole runs under callgrind, which a loaded machine does not move, and a check
that the floor's first frame shows what the program's does (the pixels that differ).

Usage: startup.py OUT.json RUNS WARMUP CALLGRIND_RUNS PROGRAM FLOOR DRIVER WINDOW...
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def environment(driver, window, **extra):
    env = dict(os.environ, LD_PRELOAD=driver, VARDELIN_BENCH_WINDOW=window)
    env.update(extra)
    return env


def run(argv, env):
    """One run: wall milliseconds and peak memory in MiB."""
    quiet = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_WRONLY, 0) for fd in (1, 2)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=quiet)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"startup.py: {' '.join(argv)} ended with {os.waitstatus_to_exitcode(status)}")
    return wall / 1e6, usage.ru_maxrss / 1024


def instructions(argv, env):
    """Instructions of one whole run under callgrind."""
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "callgrind.out"
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", *argv],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for line in out.read_text().splitlines():
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    sys.exit(f"startup.py: no instruction count for {' '.join(argv)}")


def pixels(path):
    """The RGB bytes of a binary PPM file, with its size."""
    data = path.read_bytes()
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if header is None:
        sys.exit(f"startup.py: {path} is no binary PPM file")
    return (int(header[1]), int(header[2])), data[header.end():]


def differing_pixels(program, floor):
    size, a = pixels(program)
    floor_size, b = pixels(floor)
    if size != floor_size:
        return size[0] * size[1]
    return sum(1 for at in range(0, len(a), 3) if a[at:at + 3] != b[at:at + 3])


def main():
    out, runs, warmup, callgrind_runs, program, floor, driver, *windows = sys.argv[1:]
    commands = {"program": [program], "floor": [floor]}
    results = {}
    for window in windows:
        env = environment(driver, window)
        for _ in range(int(warmup)):
            for command in commands.values():
                run(command, env)
        figures = {kind: {"ms": [], "mib": [], "instructions": []} for kind in commands}
        for turn in range(int(runs)):
            order = ("program", "floor") if turn % 2 == 0 else ("floor", "program")
            for kind in order:
                ms, mib = run(commands[kind], env)
                figures[kind]["ms"].append(ms)
                figures[kind]["mib"].append(mib)
        for _ in range(int(callgrind_runs)):
            for kind, command in commands.items():
                figures[kind]["instructions"].append(instructions(command, env))
        with tempfile.TemporaryDirectory() as folder:
            frames = {kind: Path(folder) / f"{kind}.ppm" for kind in commands}
            for kind, command in commands.items():
                run(command, environment(driver, window, VARDELIN_BENCH_GRAB=str(frames[kind])))
            size, _ = pixels(frames["program"])
            figures["frame"] = {"pixels": size[0] * size[1],
                                "differing": differing_pixels(frames["program"], frames["floor"])}
        results[window] = figures
    Path(out).write_text(json.dumps(results, indent=1))


main()
