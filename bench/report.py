# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes docs/benchmarks.md from one run of scripts/bench.sh (the folder it measured into) and
prints it: the machine and its load, the goals and whether they are met, then every figure as
median (min-max) beside its floor, and the notes of bench/notes.md.

Usage: report.py OUT REPORT.md
"""
import json
import statistics
import sys
from pathlib import Path

out = Path(sys.argv[1])
report = Path(sys.argv[2])
notes = Path(__file__).with_name("notes.md")
lines = []


def emit(text=""):
    lines.append(text)


def median(values):
    return statistics.median(values)


def spread(values, digits=1, scale=1.0):
    """Median (min-max), the form every figure is given in."""
    values = [value / scale for value in values]
    return f"{median(values):.{digits}f} ({min(values):.{digits}f}-{max(values):.{digits}f})"


def ratio(program, floor):
    return median(program) / median(floor)


def table(head, rows):
    emit("| " + " | ".join(head) + " |")
    emit("|" + "|".join("---" for _ in head) + "|")
    for row in rows:
        emit("| " + " | ".join(str(cell) for cell in row) + " |")
    emit()


def samples(name, column=0):
    return [float(line.split()[column]) for line in (out / name).read_text().splitlines()
            if line.strip()]


def met(value, goal):
    return "yes" if value <= goal else "no"


DISPLAYS = ("offscreen", "xvfb")
WINDOWS = ("fahrzeugtypeingabe", "vardelin")
start = {display: json.loads((out / f"start-{display}.json").read_text()) for display in DISPLAYS}
evaluation = {display: json.loads((out / f"evaluation-{display}.json").read_text())
              for display in DISPLAYS}
LOG_SIZES = [(1 << 10, "1 KB"), (1 << 20, "1 MB"), (10 << 20, "10 MB"), (100 << 20, "100 MB"),
             (1 << 30, "1 GB")]
log_sizes = [(size, label) for size, label in LOG_SIZES if (out / f"log-later-{size}.txt").exists()]
largest, largest_label = log_sizes[-1]
first_clicks = [(size, label) for size, label in log_sizes
                if (out / f"first-click-{size}.txt").exists()]

emit("# Benchmarks")
emit()
emit("Written by `bench/report.py` from one run of `scripts/bench.sh`; a new run writes it anew.")
emit()
for line in (out / "machine.txt").read_text().splitlines():
    emit(f"- {line}")
emit(f"- log files on {(out / 'log-filesystem.txt').read_text().strip()}; \"warm\": the log was "
     "read just before, \"cold\": the log alone was evicted from the page cache (fdatasync, "
     "posix_fadvise DONTNEED) before each run, the rest of the machine kept its cache")
emit()

# The goals, each from the figures below.
emit("## Goals")
emit()
rows = []
for window, label, goal in (("fahrzeugtypeingabe", "naming window start-up", 1.02),
                            ("vardelin", "comparison window start-up (through \"Weiter\")", 1.05)):
    for display in DISPLAYS:
        figures = start[display][window]
        value = ratio(figures["program"]["instructions"], figures["floor"]["instructions"])
        rows.append([f"{label}, {display}, instructions / true floor", f"{value:.3f}",
                     f"≤ {goal:.2f}", met(value, goal)])
for cache, goal in (("warm", 1.15), ("cold", 1.05)):
    name = f"{cache}-{largest}.txt"
    value = ratio(samples(f"log-first-{name}"), samples(f"log-read-{name}"))
    rows.append([f"first log entry on a {largest_label} log, {cache} / one read(2) pass",
                 f"{value:.2f}", f"≤ {goal:.2f}", met(value, goal)])
later = max(ratio(samples(f"log-later-{size}.txt", 0), samples(f"log-later-{size}.txt", 1))
            for size, _ in log_sizes)
rows.append(["later entry on an unchanged log / one plain append (highest of all sizes)",
             f"{later:.2f}", "≤ 1.70", met(later, 1.7)])
for size, label in first_clicks[-1:]:
    program, floor, append = (samples(f"first-click-{size}.txt", column) for column in range(3))
    beyond = (median(program) - median(floor)) / median(append)
    rows.append([f"first \"Auswerten\" of a session on a {label} log: time beyond its display "
                 "floor, in plain appends", f"{beyond:.1f}", "≤ 3", met(beyond, 3)])
peaks = [samples(f"log-first-warm-{size}.txt", 1) for size, _ in log_sizes]
growth = (median(peaks[-1]) - median(peaks[0])) / 1024
rows.append([f"peak memory of a first entry, {largest_label} against 1 KB (MiB more)",
             f"{growth:.1f}", "flat (≤ 1)", met(growth, 1)])
table(["figure", "now", "goal", "met"], rows)

emit("## Start-up")
emit()
emit("From the start of the process to the first frame of the window on the screen: the installed "
     "program through its own `main()` against the true floor (`bench/startup_floor.cpp`: the same "
     "windows of stock Qt widgets with the same places, texts, faces, colours and pictures, written "
     "at build time from the program's windows, reached the same way, naming window first, then "
     "\"Weiter  ---->\"). Each run a fresh process, program and floor in turn; instructions of "
     "whole runs under callgrind; the frame check counts the pixels in which the floor's first frame "
     "differs from the program's.")
emit()
rows = []
for display in DISPLAYS:
    for window in WINDOWS:
        p, f = start[display][window]["program"], start[display][window]["floor"]
        frame = start[display][window]["frame"]
        rows.append([display, window, spread(p["ms"]), spread(f["ms"]),
                     f"{ratio(p['ms'], f['ms']):.2f}",
                     spread(p["instructions"], 1, 1e6), spread(f["instructions"], 1, 1e6),
                     f"{ratio(p['instructions'], f['instructions']):.3f}",
                     spread(p["mib"]), spread(f["mib"]), f"{ratio(p['mib'], f['mib']):.2f}",
                     f"{frame['differing']} of {frame['pixels']}"])
runs = len(start["offscreen"]["vardelin"]["program"]["ms"])
calls = len(start["offscreen"]["vardelin"]["program"]["instructions"])
emit(f"Median (min-max) of {runs} runs each ({calls} under callgrind).")
emit()
table(["display", "window", "program ms", "floor ms", "ratio", "program M instr.",
       "floor M instr.", "ratio", "program MiB", "floor MiB", "ratio", "frame: pixels differing"],
      rows)

emit("## \"Auswerten\"")
emit()
emit("From the click until the window has been repainted, with inputs that change every figure "
     "(and now and then the dearer vehicle). The floor sets the same texts, colours, verdict label, "
     "title and \"Drucken\" directly on a second comparison window and waits for its repaint; the "
     "log floor is one plain append (open, write, close).")
emit()
clicks = len(evaluation["offscreen"]["program_us"])
emit(f"Later clicks, one process, a log of 1 MB that this process has written to before: median "
     f"(min-max) of {clicks} clicks, program and floors in turn (µs).")
emit()
rows = []
for display in DISPLAYS:
    e = evaluation[display]
    program, floor, log_floor = e["program_us"], e["floor_us"], e["log_floor_us"]
    rows.append([display, spread(program), spread(floor), f"{ratio(program, floor):.2f}",
                 spread(log_floor),
                 f"{median(program) / (median(floor) + median(log_floor)):.2f}"])
table(["display", "program", "floor", "ratio", "log floor", "ratio to both floors"], rows)
if first_clicks:
    emit("The first click of a session: a fresh process each (offscreen), on the log that the "
         "previous process left (µs).")
    emit()
    rows = []
    for size, label in first_clicks:
        program, floor, append = (samples(f"first-click-{size}.txt", column) for column in range(3))
        rows.append([label, len(program), spread(program), spread(floor), spread(append, 2),
                     f"{(median(program) - median(floor)) / median(append):.1f}"])
    table(["log", "sessions", "first click", "floor", "log floor", "beyond the floor, in appends"],
          rows)

emit("## Log entries")
emit()
emit("The first entry of a fresh process (the start-up entry) against one read(2) pass over the "
     "log into a reused 64 KiB buffer, in turn; 15 processes each, 7 at 1 GB; peak memory of the "
     "process (median).")
emit()
rows = []
for cache in ("warm", "cold"):
    for size, label in log_sizes:
        name = f"{cache}-{size}.txt"
        first, floor = samples(f"log-first-{name}"), samples(f"log-read-{name}")
        rows.append([cache, label, spread(first, 2, 1e6), spread(floor, 2, 1e6),
                     f"{ratio(first, floor):.2f}",
                     f"{median(samples(f'log-first-{name}', 1)) / 1024:.1f}",
                     f"{median(samples(f'log-read-{name}', 1)) / 1024:.1f}"])
table(["cache", "log", "entry ms", "read ms", "ratio", "entry MiB", "read MiB"], rows)
emit("Later entries of one running process on the log it left, each beside one plain append "
     "(open, write, close) to a log of the same size: median (min-max) of 200.")
emit()
rows = []
for size, label in log_sizes:
    entry, append = samples(f"log-later-{size}.txt", 0), samples(f"log-later-{size}.txt", 1)
    rows.append([label, spread(entry, 2, 1e3), spread(append, 2, 1e3),
                 f"{ratio(entry, append):.2f}", f"{samples(f'log-later-{size}.txt', 2)[0] / 1024:.1f}"])
table(["log", "entry µs", "append µs", "ratio", "peak MiB"], rows)

if notes.exists():
    emit(notes.read_text().rstrip())
report.write_text("\n".join(lines).rstrip() + "\n")
print(report.read_text())
