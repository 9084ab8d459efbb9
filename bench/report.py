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
print("floor is one read of a log as large and one plain append; both floors: floor + log floor")
print(f"{'display':10} {'program':>21} {'floor':>21} {'ratio':>5} {'goal':>4} {'log floor':>18} "
      f"{'ratio to both floors':>20}")
for display in ("offscreen", "xvfb"):
    evaluation = json.loads((out / f"evaluation-{display}.json").read_text())
    program, floor, log_floor = (evaluation[k] for k in ("program_us", "floor_us", "log_floor_us"))
    both = statistics.median(floor) + statistics.median(log_floor)
    print(f"{display:10} {spread(program):>21} {spread(floor):>21} {ratio(program, floor):5.2f} "
          f"{EVALUATION_GOAL:4.2f} {spread(log_floor):>18} "
          f"{statistics.median(program) / both:20.2f}")


def medians(name):
    data = json.loads((out / name).read_text())["benchmarks"]
    def key(run_name):  # "Entry/1024/real_time" -> "Entry/1024", "Evaluation/repeats:9/..." -> "Evaluation"
        parts = run_name.split("/")
        return f"{parts[0]}/{parts[1]}" if len(parts) > 1 and parts[1].isdigit() else parts[0]
    return {key(b["run_name"]): b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
            for b in data if b.get("aggregate_name", "median") == "median"}


log = medians("log.json")
print("\nLog growth: one entry against one read of the file and one plain append (us);")
print("service read: the file service's own read, as the entry does it, without the check")
print(f"{'log size':>10} {'entry':>10} {'read':>10} {'service read':>12} {'append':>8} "
      f"{'entry/read':>10}   goal 1.5")
for size, label in ((1 << 10, "1 KB"), (1 << 20, "1 MB"), (10 << 20, "10 MB"), (100 << 20, "100 MB")):
    entry, read, service, append = (log[f"{kind}/{size}"]
                                    for kind in ("Entry", "Read", "ServiceRead", "Append"))
    print(f"{label:>10} {entry:10.1f} {read:10.1f} {service:12.1f} {append:8.1f} "
          f"{entry / read:10.2f}")
