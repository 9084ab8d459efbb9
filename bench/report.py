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
LOG_SIZES = [(1 << 10, "1 KB"), (1 << 20, "1 MB"), (10 << 20, "10 MB"), (100 << 20, "100 MB"),
             (1 << 30, "1 GB")]
log_sizes = [(size, label) for size, label in LOG_SIZES if (out / f"log-later-{size}.txt").exists()]
largest, largest_label = log_sizes[-1]
first_clicks = [(size, label) for size, label in log_sizes
                if (out / f"first-click-first-{size}.txt").exists()]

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
for cache, goal in (("warm", 1.15), ("cold", 1.05)):
    name = f"{cache}-{largest}.txt"
    value = ratio(samples(f"log-changed-{name}"), samples(f"log-read-{name}"))
    rows.append([f"first log entry on a {largest_label} log another program changed, {cache} / "
                 "one read(2) pass", f"{value:.2f}", f"≤ {goal:.2f}", met(value, goal)])
    value = ratio(samples(f"log-changed-{name}"), samples(f"log-sequential-{name}"))
    rows.append([f"the same / one read(2) pass as the writer reads (256 KiB, sequential advice)",
                 f"{value:.2f}", f"≤ {goal:.2f}", met(value, goal)])
for cache in ("warm", "cold"):
    name = f"{cache}-{largest}.txt"
    value = ratio(samples(f"log-stamped-{name}"), samples(f"log-append-{name}"))
    rows.append([f"first log entry on an unchanged {largest_label} log (stamped), {cache} / one "
                 "plain append", f"{value:.2f}", "(none set)", "-"])
later = max(ratio(samples(f"log-later-{size}.txt", 0), samples(f"log-later-{size}.txt", 1))
            for size, _ in log_sizes)
rows.append(["later entry on an unchanged log / one plain append (highest of all sizes)",
             f"{later:.2f}", "≤ 1.70", met(later, 1.7)])
clocked = max(ratio(samples(f"log-later-clock-{size}.txt", 0),
                    samples(f"log-later-clock-{size}.txt", 1)) for size, _ in log_sizes)
rows.append(["the same, dated by the system's clock in the user's regional settings",
             f"{clocked:.2f}", "(none set)", "-"])
for size, label in first_clicks[-1:]:
    program, floor, append = (samples(f"first-click-first-{size}.txt", column)
                              for column in range(3))
    beyond = (median(program) - median(floor)) / median(append)
    rows.append([f"first \"Auswerten\" of a session on a {label} log: time beyond its display "
                 "floor, in plain appends", f"{beyond:.1f}", "≤ 3", met(beyond, 3)])
    counted = f"first-click-instructions-first-{size}.txt"
    if (out / counted).exists():
        value = ratio(samples(counted, 0), samples(counted, 1))
        rows.append([f"the same, instructions / its display floor", f"{value:.3f}",
                     "(none set)", "-"])
peaks = [samples(f"log-changed-warm-{size}.txt", 1) for size, _ in log_sizes]
growth = (median(peaks[-1]) - median(peaks[0])) / 1024
rows.append([f"peak memory of a first entry, {largest_label} against 1 KB (MiB more)",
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
     "log floor is one plain append (open, write, close).")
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
if first_clicks:
    instructions_counted = any(out.glob("first-click-instructions-*.txt"))
    emit("The first click of a session: a fresh process each (offscreen) that ends as the program "
         "does, on the log that the previous one left: with the stamp it left, and without stamps "
         "(the whole log checked, as after another program changed it) (µs). Its display floor "
         "is a fresh process too: the program's window brought to the same state, the outcome "
         "that the click left (texts, colours, faces, verdict label, title, \"Drucken\") set on "
         "it directly, and the repaint, so that it draws the new figures with glyph caches as "
         "empty as the program's.")
    if instructions_counted:
        emit("Beside the times, the instructions of the click and of the floor, from the click "
             "to the repaint (callgrind, the first sessions).")
    emit()
    rows = []
    for kind, how in (("first", "stamped"), ("unstamped", "no stamp")):
        for size, label in first_clicks:
            name = f"first-click-{kind}-{size}.txt"
            if not (out / name).exists():
                continue
            program, floor, append = (samples(name, column) for column in range(3))
            row = [label, how, len(program), spread(program), spread(floor), spread(append, 2),
                   f"{(median(program) - median(floor)) / median(append):.1f}"]
            counted = f"first-click-instructions-{kind}-{size}.txt"
            if (out / counted).exists():
                program, floor = (samples(counted, column) for column in range(2))
                entry = samples(counted, 2) if all(
                    len(line.split()) > 2 for line in (out / counted).read_text().splitlines()
                    if line.strip()) else []
                row += [spread(program, 2, 1e6), spread(floor, 2, 1e6),
                        f"{ratio(program, floor):.3f}",
                        spread(entry, 1, 1e3) if entry else "-"]
            elif instructions_counted:
                row += ["-", "-", "-", "-"]
            rows.append(row)
    head = ["log", "stamp", "sessions", "first click", "floor", "log floor",
            "beyond the floor, in appends"]
    if instructions_counted:
        head += ["program M instr.", "floor M instr.", "ratio", "of which the log entry, k instr."]
    table(head, rows)

emit("## Log entries")
emit()
emit("The first entry of a fresh process (the start-up entry), 15 processes each, "
     "program and floor in turn; peak memory of the process (median). On a log that the previous "
     "process left as its stamp says, against one plain append (open, write, close) to a log of "
     "the same size:")
emit()
rows = []
for cache in ("warm", "cold"):
    for size, label in log_sizes:
        name = f"{cache}-{size}.txt"
        first, floor = samples(f"log-stamped-{name}"), samples(f"log-append-{name}")
        rows.append([cache, label, spread(first, 2, 1e3), spread(floor, 2, 1e3),
                     f"{ratio(first, floor):.2f}",
                     f"{median(samples(f'log-stamped-{name}', 1)) / 1024:.1f}"])
table(["cache", "log", "entry µs", "append µs", "ratio", "entry MiB"], rows)
emit("On a log that another program changed since (a line appended: the stamp no longer matches "
     "and the whole log is checked), against one read(2) pass over the log into a reused, "
     "page-aligned 64 KiB buffer, and against one pass as the writer reads (256 KiB at a time, "
     "`POSIX_FADV_SEQUENTIAL`), the cheaper floor for a log that has to come from the disk:")
emit()
rows = []
for cache in ("warm", "cold"):
    for size, label in log_sizes:
        name = f"{cache}-{size}.txt"
        first, floor = samples(f"log-changed-{name}"), samples(f"log-read-{name}")
        sequential = samples(f"log-sequential-{name}")
        rows.append([cache, label, spread(first, 2, 1e6), spread(floor, 2, 1e6),
                     f"{ratio(first, floor):.2f}", spread(sequential, 2, 1e6),
                     f"{ratio(first, sequential):.2f}",
                     f"{median(samples(f'log-changed-{name}', 1)) / 1024:.1f}",
                     f"{median(samples(f'log-read-{name}', 1)) / 1024:.1f}"])
table(["cache", "log", "entry ms", "read ms", "ratio", "read as the writer ms", "ratio",
       "entry MiB", "read MiB"], rows)
emit("Later entries of one running process on the log it left, each beside one plain append "
     "(open, write, close) to a log of the same size: median (min-max) of 200. The entries are "
     "dated by a fixed clock, as the tests date them, and in a second run of 200 by the system's "
     "clock in the user's regional settings, as the program dates them.")
emit()
rows = []
for size, label in log_sizes:
    entry, append = samples(f"log-later-{size}.txt", 0), samples(f"log-later-{size}.txt", 1)
    dated, dated_append = (samples(f"log-later-clock-{size}.txt", column) for column in (0, 1))
    rows.append([label, spread(entry, 2, 1e3), spread(append, 2, 1e3),
                 f"{ratio(entry, append):.2f}", spread(dated, 2, 1e3),
                 spread(dated_append, 2, 1e3), f"{ratio(dated, dated_append):.2f}",
                 f"{samples(f'log-later-{size}.txt', 2)[0] / 1024:.1f}"])
table(["log", "entry µs", "append µs", "ratio", "entry, system clock µs", "append µs", "ratio",
       "peak MiB"], rows)


def per_entry(mode, function):
    """Instructions of one later entry (or append) under callgrind: two runs of 20 and 120."""
    counts = []
    for count in (20, 120):
        text = (out / f"callgrind-{mode}-{count}.txt").read_text()
        counts.append(next(int(line.split()[0].replace(",", "")) for line in text.splitlines()
                           if function in line))
    return (counts[1] - counts[0]) / 100


if (out / "callgrind-later-20.txt").exists():
    emit("Instructions of the process (callgrind, which sees no kernel work) per later entry on "
         "the 1 MB log and per plain append, from two runs of 20 and 120 entries:")
    emit()
    append_count = per_entry("later", "plainAppend(")
    table(["entry, fixed clock", "entry, system clock", "plain append"],
          [[f"{per_entry('later', 'vardelin::ActivityLog::write('):.0f}",
            f"{per_entry('later-clock', 'vardelin::ActivityLog::write('):.0f}",
            f"{append_count:.0f}"]])

if notes.exists():
    emit(notes.read_text().rstrip())
report.write_text("\n".join(lines).rstrip() + "\n")
print(report.read_text())
