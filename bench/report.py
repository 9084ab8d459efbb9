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
# A run of the log part alone (VARDELIN_BENCH_PARTS=log) keeps the start-up figures of the report
# it replaces, marked with the run they come from.
whole = (out / "start-offscreen.json").exists()
if whole:
    start = {display: json.loads((out / f"start-{display}.json").read_text())
             for display in DISPLAYS}
    evaluation = {display: json.loads((out / f"evaluation-{display}.json").read_text())
                  for display in DISPLAYS}
else:
    old = report.read_text()
    earlier = next((line.split("run of ", 1)[1].rstrip(".")
                    for line in old.splitlines() if line.startswith("From the earlier run of ")),
                   None)
    if earlier is None:
        date = next(line[len("- date: "):] for line in old.splitlines()
                    if line.startswith("- date: "))
        load = next(line[len("- load at the start: "):] for line in old.splitlines()
                    if line.startswith("- load at the start: "))
        earlier = f"{date}, load {load}"
    sections = {part.split("\n", 1)[0]: part.split("\n", 1)[1]
                for part in old.split("\n## ")[1:]}
    old_goals = [line for line in sections["Goals"].splitlines()
                 if line.startswith("| naming window") or line.startswith("| comparison window")]
    old_startup = sections["Start-up"].strip()
    if old_startup.startswith("From the earlier run of "):
        old_startup = old_startup.split("\n", 1)[1].strip()
    old_startup = old_startup.splitlines()
    old_clicks = sections['"Auswerten"'].split("The first click of a session")[0]
    old_clicks = ("Later clicks" + old_clicks.split("Later clicks", 1)[1]).strip().splitlines()
LOG_SIZES = [(1 << 10, "1 KB"), (1 << 20, "1 MB"), (100 << 20, "100 MB"), (1 << 30, "1 GB")]
log_sizes = [(size, label) for size, label in LOG_SIZES
             if (out / f"log-later-warm-{size}.txt").exists()]
largest, largest_label = log_sizes[-1]
CACHES = ("warm", "cold")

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
for window, label, goal in () if not whole else (("fahrzeugtypeingabe", "naming window start-up", 1.02),
                            ("vardelin", "comparison window start-up (through \"Weiter\")", 1.05)):
    for display in DISPLAYS:
        figures = start[display][window]
        value = ratio(figures["program"]["instructions"], figures["floor"]["instructions"])
        rows.append([f"{label}, {display}, instructions / true floor", f"{value:.3f}",
                     f"≤ {goal:.2f}", met(value, goal)])
# Every entry against its floor: 1.15 from 100 MB up, 2 at 1 KB.
for size, label in log_sizes:
    goal = 2.0 if size == 1 << 10 else 1.15 if size >= 100 << 20 else None
    if goal is None:
        continue
    for cache in CACHES:
        value = ratio(samples(f"log-entry-{cache}-{size}.txt"), samples(f"log-floor-{cache}-{size}.txt"))
        rows.append([f"entry of a fresh process on a {label} log, {cache} / its floor",
                     f"{value:.2f}", f"≤ {goal:.2f}", met(value, goal)])
        later = f"log-later-{cache}-{size}.txt"
        value = ratio(samples(later, 0), samples(later, 1))
        rows.append([f"later entry in one process on a {label} log, {cache} / its floor",
                     f"{value:.2f}", f"≤ {goal:.2f}", met(value, goal)])
        first = f"{cache}-{size}.txt"
        if (out / f"log-first-entry-{first}").exists():
            value = ratio(samples(f"log-first-entry-{first}"), samples(f"log-first-floor-{first}"))
            rows.append([f"first work of a fresh process on a {label} log, {cache} / its floor's",
                         f"{value:.2f}", f"≤ {goal:.2f}", met(value, goal)])
peaks = [samples(f"log-entry-warm-{size}.txt", 1) for size, _ in log_sizes]
growth = (median(peaks[-1]) - median(peaks[0])) / 1024
rows.append([f"peak memory of an entry, {largest_label} against 1 KB (MiB more)",
             f"{growth:.1f}", "flat (≤ 1)", met(growth, 1)])
if not whole:
    emit(f"The start-up rows come from the earlier run of {earlier}; the rest from this run.")
    emit()
    rows = [line.strip("| ").split(" | ") for line in old_goals] + rows
table(["figure", "now", "goal", "met"], rows)

if not whole:
    emit("## Start-up")
    emit()
    emit(f"From the earlier run of {earlier}.")
    emit()
    for line in old_startup:
        emit(line)
    emit()
else:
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
     "(and now and then the dearer vehicle). The floor sets the same texts, colours, faces (where a "
     "figure took a narrower one), verdict label, title and \"Drucken\" directly on a second comparison window and waits for its repaint; the "
     "log floor is the log entry's: open, one read pass, one append, close.")
emit()
if not whole:
    emit(f"From the earlier run of {earlier}.")
    emit()
    for line in old_clicks:
        emit(line)
    emit()
else:
    clicks = len(evaluation["offscreen"]["program_us"])
    emit(f"Later clicks, one process, a log of 1 MB that this process has written to before: median "
         f"(min-max) of {clicks} clicks, program and floors in turn (µs).")
    emit()
    rows = []
    for display in DISPLAYS:
        e = evaluation[display]
        program, floor, log_floor = e["program_us"], e["floor_us"], e["log_floor_us"]
        row = [display, spread(program), spread(floor), f"{ratio(program, floor):.2f}",
               spread(log_floor), f"{median(program) / (median(floor) + median(log_floor)):.2f}"]
        counted = [out / f"evaluation-instructions-{kind}-{display}.txt"
                   for kind in ("program", "floor")]
        if all(path.exists() for path in counted):
            program, floor = (samples(path.name) for path in counted)
            row += [spread(program, 2, 1e6), spread(floor, 2, 1e6), f"{ratio(program, floor):.3f}"]
        rows.append(row)
    head = ["display", "program", "floor", "ratio", "log floor", "ratio to both floors"]
    if len(rows[0]) > len(head):
        head += ["program M instr.", "floor M instr.", "ratio", "of which the log entry, k instr."]
        emit("Beside the times, the instructions of each of 20 later clicks of the program and of "
             "the floor (callgrind).")
        emit()
    table(head, rows)
emit("## Log entries")
emit()
emit("Each entry opens the log, reads all of it, appends and closes it, as the program's writer "
     "does; its floor is the cheapest honest way to do that work: open the log, one read(2) pass "
     "in page-aligned 256 KiB pieces, one append, close. Every entry and floor is cut back to the "
     "log's size after it, outside the time, so that a log keeps its size through the run. The "
     "entry of a fresh process (the start-up entry) and the floor in a fresh process, 15 of each "
     "in turn, each after one run of its own work on a small log of its own (so that its code, "
     "its symbols and its buffer's page are in place, as they are for the other); peak memory of "
     "the process and the minor page faults of the measured work (median):")
emit()
rows = []
for cache in CACHES:
    for size, label in log_sizes:
        name = f"{cache}-{size}.txt"
        entry, floor = samples(f"log-entry-{name}"), samples(f"log-floor-{name}")
        rows.append([cache, label, spread(entry, 3, 1e6), spread(floor, 3, 1e6),
                     f"{ratio(entry, floor):.2f}",
                     f"{median(samples(f'log-entry-{name}', 1)) / 1024:.1f}",
                     f"{median(samples(f'log-floor-{name}', 1)) / 1024:.1f}",
                     f"{median(samples(f'log-entry-{name}', 2)):.0f}",
                     f"{median(samples(f'log-floor-{name}', 2)):.0f}"])
table(["cache", "log", "entry ms", "floor ms", "ratio", "entry MiB", "floor MiB", "entry faults",
       "floor faults"], rows)
firsts = [(cache, size, label) for cache in CACHES for size, label in log_sizes
          if (out / f"log-first-entry-{cache}-{size}.txt").exists()]
if firsts:
    emit("The first work of a fresh process, with nothing of it run before (the program's first "
         "entry against the floor's first run, each in a process of its own, 15 of each in turn): "
         "this adds what a process pays once, the binding of each function called for the first "
         "time and the first touch of its pages:")
    emit()
    rows = []
    for cache, size, label in firsts:
        name = f"{cache}-{size}.txt"
        entry, floor = samples(f"log-first-entry-{name}"), samples(f"log-first-floor-{name}")
        rows.append([cache, label, spread(entry, 3, 1e6), spread(floor, 3, 1e6),
                     f"{ratio(entry, floor):.2f}",
                     f"{median(samples(f'log-first-entry-{name}', 2)):.0f}",
                     f"{median(samples(f'log-first-floor-{name}', 2)):.0f}"])
    table(["cache", "log", "entry ms", "floor ms", "ratio", "entry faults", "floor faults"], rows)
emit("Later entries of one running process, each beside one floor on a log of the same size, "
     "in turn (200 each up to 1 MB, 30 from 100 MB up; \"cold\": each log evicted before each "
     "entry and each floor); peak memory of the process:")
emit()
rows = []
for cache in CACHES:
    for size, label in log_sizes:
        name = f"log-later-{cache}-{size}.txt"
        entry, floor = samples(name, 0), samples(name, 1)
        rows.append([cache, label, len(entry), spread(entry, 3, 1e6), spread(floor, 3, 1e6),
                     f"{ratio(entry, floor):.2f}", f"{samples(name, 2)[0] / 1024:.1f}"])
table(["cache", "log", "entries", "entry ms", "floor ms", "ratio", "peak MiB"], rows)


def per_entry(size, function):
    """Instructions of one later entry (or floor) under callgrind: two runs of 20 and 120."""
    counts = []
    for count in (20, 120):
        text = (out / f"callgrind-{size}-{count}.txt").read_text()
        counts.append(next(int(line.split()[0].replace(",", "")) for line in text.splitlines()
                           if function in line))
    return (counts[1] - counts[0]) / 100


counted = [(size, label) for size, label in log_sizes
           if (out / f"callgrind-{size}-20.txt").exists()]
if counted:
    emit("Instructions of the process (callgrind, which sees no kernel work: the copy of the "
         "bytes into the buffer is the kernel's) per later entry and per floor, from two runs of "
         "20 and 120 entries:")
    emit()
    rows = []
    for size, label in counted:
        entry = per_entry(size, "vardelin::ActivityLog::write(")
        floor = per_entry(size, "floorEntry(")
        rows.append([label, f"{entry:.0f}", f"{floor:.0f}", f"{entry / floor:.2f}"])
    table(["log", "entry", "floor", "ratio"], rows)

def fresh_instructions(kind, when):
    """The measured work of one fresh process under callgrind: all of it, the dynamic loader's."""
    text = (out / f"callgrind-fresh-{kind}-{when}.txt").read_text()
    counts = [(int(line.split()[0].replace(",", "")), line) for line in text.splitlines()
              if line.strip() and line.split()[0].replace(",", "").isdigit()]
    total = next(count for count, line in counts if "PROGRAM TOTALS" in line)
    loader = sum(count for count, line in counts if "ld-linux" in line)
    return total, loader


if (out / "callgrind-fresh-entry-warm.txt").exists():
    emit("Instructions of the measured work of one fresh process on the 1 KB log (callgrind), after "
         "the warm-up and as the first work of the process, with those of the dynamic loader, "
         "which binds each function at its first call:")
    emit()
    rows = []
    for when, label in (("warm", "after one run of its own work"),
                        ("first", "first work of the process")):
        entry, entry_loader = fresh_instructions("entry", when)
        floor, floor_loader = fresh_instructions("floor", when)
        rows.append([label, entry, entry_loader, floor, floor_loader, f"{entry / floor:.2f}"])
    table(["fresh process", "entry", "of which binding", "floor", "of which binding", "ratio"],
          rows)

if notes.exists():
    emit(notes.read_text().rstrip())
report.write_text("\n".join(lines).rstrip() + "\n")
print(report.read_text())
