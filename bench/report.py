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
print(f"{'display':10} {'window':18} {'program ms':>10} {'floor ms':>9} {'ratio':>6} "
      f"{'program MB':>10} {'floor MB':>9} {'ratio':>6}   goal 1.3 / 1.3")
for display in ("offscreen", "xvfb"):
    for window in ("fahrzeugtypeingabe", "vardelin"):
        results = json.loads((out / f"start-{display}-{window}.json").read_text())["results"]
        program, floor = (r["mean"] * 1000 for r in results)
        prss = rss(f"rss-{display}-{window}-program.txt") / 1024
        frss = rss(f"rss-{display}-{window}-floor.txt") / 1024
        print(f"{display:10} {window:18} {program:10.1f} {floor:9.1f} {program / floor:6.2f} "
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
