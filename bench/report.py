"""Prints the benchmark figures and their ratios against the floors, with the goals."""
import json
import statistics
import sys
from pathlib import Path

out = Path(sys.argv[1])


def rss(name):
    values = [int(line.split()[-1]) for line in (out / name).read_text().splitlines() if line.strip()]
    return statistics.median(values)


print("\nStart-up (process start to window on screen), mean of 30 runs; peak memory, median of 5")
print(f"{'display':10} {'window':11} {'program ms':>10} {'floor ms':>9} {'ratio':>6} "
      f"{'program MB':>10} {'floor MB':>9} {'ratio':>6}   goal 1.3 / 1.3")
for display in ("offscreen", "xvfb"):
    for window in ("naming", "comparison"):
        results = json.loads((out / f"start-{display}-{window}.json").read_text())["results"]
        program, floor = (r["mean"] * 1000 for r in results)
        prss = rss(f"rss-{display}-{window}-program.txt") / 1024
        frss = rss(f"rss-{display}-{window}-floor.txt") / 1024
        print(f"{display:10} {window:11} {program:10.1f} {floor:9.1f} {program / floor:6.2f} "
              f"{prss:10.1f} {frss:9.1f} {prss / frss:6.2f}")


def medians(name):
    data = json.loads((out / name).read_text())["benchmarks"]
    def key(run_name):  # "Entry/1024/real_time" -> "Entry/1024", "Evaluation/repeats:9/..." -> "Evaluation"
        parts = run_name.split("/")
        return f"{parts[0]}/{parts[1]}" if len(parts) > 1 and parts[1].isdigit() else parts[0]
    return {key(b["run_name"]): b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
            for b in data if b.get("aggregate_name", "median") == "median"}


evaluation = medians("evaluation.json")
click = evaluation["Evaluation"]
floor = evaluation["LabelAssignments"]
print("\nEvaluation (\"Auswerten\", click to last label and log entry), median of 9 repetitions")
print(f"click {click:.1f} us, label assignments alone {floor:.1f} us, ratio {click / floor:.2f}"
      f"   goal under 1000 us and 2.0")


def samples(name, column=0):
    return [int(line.split()[column]) for line in (out / name).read_text().splitlines() if line.strip()]


def spread(values, scale):
    return (f"{statistics.median(values) / scale:9.2f} "
            f"({min(values) / scale:.2f}-{max(values) / scale:.2f})")


log_sizes = [(1 << 10, "1 KB"), (1 << 20, "1 MB"), (10 << 20, "10 MB"), (100 << 20, "100 MB"),
             (1 << 30, "1 GB")]
log_sizes = [(size, label) for size, label in log_sizes if (out / f"log-later-{size}.txt").exists()]
print(f"\nLog, first entry of a fresh process (the start-up entry) against one read(2) pass over the "
      f"log into a 64 KiB buffer; median (min-max) of 15 processes, 7 at 1 GB; peak memory, "
      f"median; {(out / 'log-setup.txt').read_text().strip()}")
print(f"{'cache':5} {'log size':>8} {'entry ms':>24} {'read ms':>24} {'ratio':>6} {'entry MB':>9} "
      f"{'read MB':>8}   goal at 1 GB: 1.3, entry MB within 16 of 1 KB")
for cache in ("warm", "cold"):
    for size, label in log_sizes:
        name = f"{cache}-{size}.txt"
        if not (out / f"log-first-{name}").exists():
            continue
        first, floor = samples(f"log-first-{name}"), samples(f"log-read-{name}")
        first_mb = statistics.median(samples(f"log-first-{name}", 1)) / 1024
        floor_mb = statistics.median(samples(f"log-read-{name}", 1)) / 1024
        print(f"{cache:5} {label:>8} {spread(first, 1e6):>24} {spread(floor, 1e6):>24} "
              f"{statistics.median(first) / statistics.median(floor):6.2f} {first_mb:9.1f} "
              f"{floor_mb:8.1f}")
print("\nLog, later entries of one running process on the log it left, each beside one plain append "
      "(open, write, close) to a log of the same size; median (min-max) of 200; peak memory of the "
      "process")
print(f"{'log size':>8} {'entry us':>24} {'append us':>24} {'ratio':>6} {'peak MB':>8}   goal 2.0")
for size, label in log_sizes:
    entry, append = samples(f"log-later-{size}.txt", 0), samples(f"log-later-{size}.txt", 1)
    peak = samples(f"log-later-{size}.txt", 2)[0] / 1024
    print(f"{label:>8} {spread(entry, 1e3):>24} {spread(append, 1e3):>24} "
          f"{statistics.median(entry) / statistics.median(append):6.2f} {peak:8.1f}")
