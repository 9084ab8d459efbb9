# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the benchmark figures and their ratios against the floors, with the goals."""
import json
import statistics
import sys
from pathlib import Path

out = Path(sys.argv[1])


def spread(values, digits=1):
    """Median (min-max), the form every figure below is given in."""
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}-{max(values):.{digits}f})")


def ratio(program, floor):
    return statistics.median(program) / statistics.median(floor)


STARTUP_GOALS = {"fahrzeugtypeingabe": {"offscreen": 1.05, "xvfb": 1.05},
                 "vardelin": {"offscreen": 1.15, "xvfb": 1.10}}
MEMORY_GOAL = 1.05
EVALUATION_GOAL = 1.1

runs = len(json.loads((out / "start-offscreen.json").read_text())["vardelin"]["program"]["ms"])
print(f"\nStart-up, process start to the window's first frame on the screen, and peak memory:")
print(f"median (min-max) of {runs} runs each, program and floor in turn")
print(f"{'display':10} {'window':18} {'program ms':>19} {'floor ms':>19} {'ratio':>5} {'goal':>4}"
      f" {'program MiB':>17} {'floor MiB':>17} {'ratio':>5} {'goal':>4}")
for display in ("offscreen", "xvfb"):
    start = json.loads((out / f"start-{display}.json").read_text())
    for window in ("fahrzeugtypeingabe", "vardelin"):
        program, floor = start[window]["program"], start[window]["floor"]
        print(f"{display:10} {window:18} {spread(program['ms']):>19} {spread(floor['ms']):>19} "
              f"{ratio(program['ms'], floor['ms']):5.2f} {STARTUP_GOALS[window][display]:4.2f} "
              f"{spread(program['mib']):>17} {spread(floor['mib']):>17} "
              f"{ratio(program['mib'], floor['mib']):5.2f} {MEMORY_GOAL:4.2f}")

clicks = len(json.loads((out / "evaluation-offscreen.json").read_text())["program_us"])
print("\n\"Auswerten\" from the click until the window is repainted, inputs that change every figure,")
print(f"log of 1 MB: median (min-max) of {clicks} clicks, program and floor in turn (us); the log")
print("floor is one plain append to a log as large; both floors: floor + log floor")
print(f"{'display':10} {'program':>21} {'floor':>21} {'ratio':>5} {'goal':>4} {'log floor':>18} "
      f"{'ratio to both floors':>20}")
for display in ("offscreen", "xvfb"):
    evaluation = json.loads((out / f"evaluation-{display}.json").read_text())
    program, floor, log_floor = (evaluation[k] for k in ("program_us", "floor_us", "log_floor_us"))
    both = statistics.median(floor) + statistics.median(log_floor)
    print(f"{display:10} {spread(program):>21} {spread(floor):>21} {ratio(program, floor):5.2f} "
          f"{EVALUATION_GOAL:4.2f} {spread(log_floor):>18} "
          f"{statistics.median(program) / both:20.2f}")


def samples(name, column=0):
    return [int(line.split()[column]) for line in (out / name).read_text().splitlines() if line.strip()]


def scaled(values, scale):
    return [value / scale for value in values]


log_sizes = [(1 << 10, "1 KB"), (1 << 20, "1 MB"), (10 << 20, "10 MB"), (100 << 20, "100 MB"),
             (1 << 30, "1 GB")]
log_sizes = [(size, label) for size, label in log_sizes if (out / f"log-later-{size}.txt").exists()]
print("\nLog, the first entry of a fresh process (the start-up entry) against one read(2) pass over")
print("the log into a reused 64 KiB buffer, in turn: median (min-max) of 15 processes each, 7 at 1 GB;")
print(f"peak memory of the process, median; {(out / 'log-setup.txt').read_text().strip()}")
print(f"{'cache':5} {'log size':>8} {'entry ms':>24} {'read ms':>24} {'ratio':>5} {'entry MiB':>9} "
      f"{'read MiB':>8}   goal at 1 GB: 1.3, entry MiB within 16 of 1 KB")
for cache in ("warm", "cold"):
    for size, label in log_sizes:
        name = f"{cache}-{size}.txt"
        if not (out / f"log-first-{name}").exists():
            continue
        first, floor = samples(f"log-first-{name}"), samples(f"log-read-{name}")
        first_mib = statistics.median(samples(f"log-first-{name}", 1)) / 1024
        floor_mib = statistics.median(samples(f"log-read-{name}", 1)) / 1024
        print(f"{cache:5} {label:>8} {spread(scaled(first, 1e6), 2):>24} "
              f"{spread(scaled(floor, 1e6), 2):>24} {ratio(first, floor):5.2f} {first_mib:9.1f} "
              f"{floor_mib:8.1f}")
print("\nLog, later entries of one running process on the log it left, each beside one plain append")
print("(open, write, close) to a log of the same size: median (min-max) of 200; peak memory")
print(f"{'log size':>8} {'entry us':>24} {'append us':>24} {'ratio':>5} {'peak MiB':>8}   goal 2.0")
for size, label in log_sizes:
    entry, append = samples(f"log-later-{size}.txt", 0), samples(f"log-later-{size}.txt", 1)
    peak = samples(f"log-later-{size}.txt", 2)[0] / 1024
    print(f"{label:>8} {spread(scaled(entry, 1e3), 2):>24} {spread(scaled(append, 1e3), 2):>24} "
          f"{ratio(entry, append):5.2f} {peak:8.1f}")
