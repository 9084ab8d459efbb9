# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: Orca runs on the program's session bus and writes what it would
speak into its debug file, and the program is driven as in screenreader.py. After "Auswerten"
Orca speaks the verdict title; an evaluation that fails is spoken as its message.

Usage: spoken.py <vardelin executable> <private folder>
"""

import os
import re
import subprocess
import sys
import time

import screenreader as sr
from screenreader import Atspi, check, failures

# Orca's line: the text in quotes, then the voice it would take.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?(?:\{.*\})?$", re.MULTILINE)


def spoken(debug_file):
    try:
        with open(debug_file, encoding="utf-8", errors="replace") as log:
            return [m.group(1) for m in SPOKEN.finditer(log.read())]
    except FileNotFoundError:
        return []


def said_after(debug_file, before, text):
    return any(text in line for line in spoken(debug_file)[before:])


def main():
    executable, private = sys.argv[1], sys.argv[2]
    if not os.path.exists("/usr/bin/orca"):
        print("skipped: orca is not installed (scripts/setup.sh test)", flush=True)
        sys.exit(77)
    Atspi.get_desktop(0).get_child_count()
    settings = os.path.join(private, "orca")
    os.makedirs(settings, exist_ok=True)
    debug_file = os.path.join(private, "orca-debug.out")
    here = os.path.dirname(os.path.abspath(__file__))
    orca = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "linebuffered_orca.py"),
                             settings, debug_file],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    environment = dict(os.environ)
    environment.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                        "XDG_STATE_HOME": os.path.join(private, "state"),
                        "LC_ALL": "de_DE.UTF-8"})
    program = None
    try:
        def ready():
            with open(debug_file, encoding="utf-8", errors="replace") as log:
                return "ORCA: Starting registry" in log.read()
        sr.wait_for(lambda: os.path.exists(debug_file) and ready(), "Orca to start")
        program = subprocess.Popen([executable], env=environment)
        app = sr.wait_for(lambda: sr.application_of(program.pid), "the program on the bus")
        naming = sr.wait_for(lambda: sr.window(app, "Fahrzeugtypeingabe"), "the naming window")
        sr.type_into(naming, "1. Fahrzeug", sr.NAME1)
        sr.type_into(naming, "2. Fahrzeug", sr.NAME2)
        sr.press(naming, "Weiter  ---->")
        comparison = sr.wait_for(lambda: sr.window(app, "Vardelin"), "the comparison window")
        # As a user would: the window has been presented before anything is typed into it.
        sr.wait_for(lambda: any(line.startswith("Vardelin frame") for line in spoken(debug_file)),
                    "Orca to present the comparison window")
        # An evaluation of empty boxes fails and is heard as its message. The button is pressed by
        # its key: the message box holds the click, and an action call would wait for it.
        button = sr.named(comparison, "push button", "Auswerten")
        check(button.grab_focus(), "Auswerten takes the focus")
        sr.wait_for(lambda: button.get_state_set().contains(Atspi.StateType.FOCUSED),
                    "focus on Auswerten")
        before = len(spoken(debug_file))
        sr.keys("space")
        sr.wait_for(lambda: said_after(debug_file, before, "Alle Felder müssen ausgefüllt werden !!"),
                    "Orca to speak the message")
        sr.keys("Return")  # closes the message
        sr.wait_for(lambda: sr.window(app, "Vardelin") is not None, "the message closed")

        for caption, text1, text2 in zip(sr.INPUT_ROWS, sr.INPUTS1, sr.INPUTS2):
            sr.type_into(comparison, caption + " Fahrzeug 1", text1)
            sr.type_into(comparison, caption + " Fahrzeug 2", text2)

        before = len(spoken(debug_file))
        sr.press(comparison, "Auswerten")
        title = "Vardelin    " + sr.NAME2 + " ist rentabler !!!"
        sr.wait_for(lambda: said_after(debug_file, before, title), "Orca to speak the verdict")
    finally:
        for process in (program, orca):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        print("\n".join(spoken(debug_file)), flush=True)
    if failures:
        print("%d failures" % len(failures), flush=True)
        sys.exit(1)
    print("Orca speaks the verdict", flush=True)


if __name__ == "__main__":
    main()
