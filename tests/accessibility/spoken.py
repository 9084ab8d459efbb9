# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears: Orca runs on the program's session bus and writes what it would
speak into its debug file, and the program is driven as in screenreader.py. After "Auswerten"
Orca speaks the verdict title; an evaluation that fails is spoken as its message; a figure, read
by Orca's flat review, is spoken with its row, its vehicle and its verdict word.

Usage: spoken.py <vardelin executable> <private folder>
"""

import os
import re
import subprocess
import sys
import time

import screenreader as sr
from screenreader import Atspi, check

# Orca's line: the text in quotes, then the voice it would take, alone, in a list or after a
# blank. A text of several lines (flat review reads a label of two lines so) goes on on the next
# lines, indented.
SPEECH = "SPEECH OUTPUT: '"
SPOKEN_END = re.compile(r"'(?: voice=\w+)? ?(?:\[?\{.*\}\]?)?$")
CONTINUED = " " * 18
# Orca speaks German to a German user: its words for a window and a label (the role names).
# Orca 48 leaves out the full stop after some of them.
FRAME = "Rahmen"
LABEL = "Beschriftung"
TEXT = "Text"
SELECTED = "ausgewählt."
ORCA_KEY_ECHO = "Einfügen"
NOTIFICATION = "Benachrichtigung"


def spoken(debug_file):
    try:
        with open(debug_file, encoding="utf-8", errors="replace") as log:
            lines = log.read().split("\n")
    except FileNotFoundError:
        return []
    said = []
    for index, line in enumerate(lines):
        if SPEECH not in line:
            continue
        text = line[line.index(SPEECH) + len(SPEECH):]
        for following in lines[index + 1:]:
            if SPOKEN_END.search(text) or not following.startswith(CONTINUED):
                break
            text += "\n" + following[len(CONTINUED):]
        ending = SPOKEN_END.search(text)
        if ending:  # else the line is still being written
            said.append(text[:ending.start()])
    return said


def same(line, wanted):
    """A spoken line as wanted, with or without Orca's full stop at its end."""
    return line.rstrip(". ") == wanted.rstrip(". ")


def said_after(debug_file, before, text):
    return any(text in line for line in spoken(debug_file)[before:])


def review(debug_file, key):
    """Presses a flat review key of Orca's desktop layout (Insert is the Orca key) and returns
    what Orca says to it, without the echo of the Orca key (Orca 48 says "Einfügen")."""
    before = len(spoken(debug_file))
    sr.keys(key)

    def answer():
        return [line for line in spoken(debug_file)[before:] if line != ORCA_KEY_ECHO]
    sr.wait_for(answer, "Orca to answer " + key)
    # Orca takes the same key again within half a second as a double press, another command.
    time.sleep(0.6)
    return answer()


def entering(debug_file, key, box, text):
    """Presses a key that moves the focus into a box holding text and checks what Orca says of
    the box: its name, then its whole text, selected as the focus selects it."""
    before = len(spoken(debug_file))
    sr.keys(key)
    presented = box + " " + TEXT

    def answer():
        said = spoken(debug_file)[before:]
        found = [index for index, line in enumerate(said) if same(line, presented)]
        if found and found[0] + 1 < len(said):
            return said[found[0] + 1]
        return None
    heard = sr.wait_for(answer, "Orca to present the box %r" % box)
    check(same(heard, text + " " + SELECTED),
          "%s into %r is heard as %r, not %r" % (key, box, text + " " + SELECTED, heard))
    time.sleep(0.6)


def start_orca(private):
    """Starts Orca with its default settings, in German, and returns it and its debug file."""
    if not os.path.exists("/usr/bin/orca"):
        print("skipped: orca is not installed (scripts/setup.sh test)", flush=True)
        sys.exit(77)
    settings = os.path.join(private, "orca")
    os.makedirs(settings, exist_ok=True)
    debug_file = os.path.join(private, "orca-debug.out")
    here = os.path.dirname(os.path.abspath(__file__))
    orca = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "linebuffered_orca.py"),
                             settings, debug_file],
                            env=dict(os.environ, LC_ALL="de_DE.UTF-8"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def ready():
        with open(debug_file, encoding="utf-8", errors="replace") as log:
            started = log.read()
        # Orca 43, Orca 48: it then listens.
        return "ORCA: Starting registry" in started or "ORCA: Starting Atspi main" in started
    try:
        sr.wait_for(lambda: os.path.exists(debug_file) and ready(), "Orca to start")
    except SystemExit:
        orca.kill()
        raise
    return orca, debug_file


def start_program(executable, private):
    """Starts the program in German with its accessibility on, its state in the private folder;
    gives the process and its application on the accessibility bus."""
    environment = dict(os.environ)
    environment.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                        "XDG_STATE_HOME": os.path.join(private, "state"),
                        "LC_ALL": "de_DE.UTF-8"})
    program = subprocess.Popen([executable], env=environment)
    return program, sr.wait_for(lambda: sr.application_of(program.pid), "the program on the bus")


def stop(running, debug_file):
    # Orca runs its handler of the signal only when an event wakes it: the program's end
    # is one, so Orca is told first.
    running = [process for process in running if process is not None]
    for process in running:
        process.terminate()
    for process in running:
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    print("\n".join(spoken(debug_file)), flush=True)


def main():
    executable, private = sys.argv[1], sys.argv[2]
    Atspi.get_desktop(0).get_child_count()
    orca, debug_file = start_orca(private)
    program = None
    try:
        program, app = start_program(executable, private)
        naming = sr.wait_for(lambda: sr.window(app, "Fahrzeugtypeingabe"), "the naming window")
        sr.type_into(naming, "1. Fahrzeug", sr.NAME1)
        sr.type_into(naming, "2. Fahrzeug", sr.NAME2)
        sr.press(naming, "Weiter  ---->")
        comparison = sr.wait_for(lambda: sr.window(app, "Vardelin"), "the comparison window")
        # As a user would: the window has been presented before anything is typed into it.
        sr.wait_for(lambda: any(same(line, "Vardelin " + FRAME) for line in spoken(debug_file)),
                    "Orca to present the comparison window")
        # An evaluation of empty boxes fails and is heard as its message. The button is pressed by
        # its key: the message box holds the click, and an action call would wait for it.
        button = sr.named(comparison, Atspi.Role.PUSH_BUTTON, "Auswerten")
        check(button.grab_focus(), "Auswerten takes the focus")
        sr.wait_for_focus(button, "focus on Auswerten")
        before = len(spoken(debug_file))
        sr.keys("space")
        sr.wait_for(lambda: said_after(debug_file, before, "Alle Felder müssen ausgefüllt werden !!"),
                    "Orca to speak the message")
        sr.keys("Return")  # closes the message
        sr.wait_for(lambda: sr.window(app, "Vardelin") is not None, "the message closed")

        for caption, text1, text2 in zip(sr.INPUT_ROWS, sr.INPUTS1, sr.INPUTS2):
            sr.type_into(comparison, caption + " " + sr.NAME1, text1)
            sr.type_into(comparison, caption + " " + sr.NAME2, text2)

        before = len(spoken(debug_file))
        sr.press(comparison, "Auswerten")
        title = "Vardelin    " + sr.NAME2 + " ist rentabler !!!"
        sr.wait_for(lambda: said_after(debug_file, before, title), "Orca to speak the verdict")

        # A figure takes no focus: the user reads it by Orca's flat review, which walks the window
        # line by line and reads the object under its cursor in full. The window manager would
        # give the window back its focus when the message closed; here no window manager runs.
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                               check=True, capture_output=True, text=True, timeout=sr.DEADLINE)
        check(len(shown.stdout.split()) == 1, "one window shown, not %r" % shown.stdout)
        before = len(spoken(debug_file))
        subprocess.run(["xdotool", "windowfocus", "--sync", shown.stdout.split()[0]], check=True,
                       timeout=sr.DEADLINE)
        sr.wait_for(lambda: said_after(debug_file, before, title + " " + FRAME),
                    "Orca to present the window again")
        before = len(spoken(debug_file))
        check(button.grab_focus(), "Auswerten takes the focus again")
        # Orca says the button and then its description, which after an evaluation is the verdict;
        # flat review starts at the button's line.
        sr.wait_for(lambda: any(same(line, title) for line in spoken(debug_file)[before:]),
                    "Orca to present Auswerten with the verdict")
        caption, vehicle, word, figure = "Leasingrate monatlich in €:", sr.NAME2, "günstiger", "300"
        line = []
        for _ in range(30):
            line = review(debug_file, "KP_Page_Up")  # the next line
            if line[-1].startswith(caption):
                break
        # The arrow between the figures is decoration and says nothing.
        check(line == [caption + " 450 300"],
              "flat review reads the line of %r with its figures only, not %r" % (caption, line))
        review(debug_file, "KP_Insert+KP_End")  # to the line's end: vehicle 2's figure
        said = review(debug_file, "KP_Insert+KP_Begin")  # the object under the cursor in full
        # Orca 43 says the role after the figure, Orca 48 its description again.
        described = caption + " " + vehicle + ", " + word
        heard = [described + " " + figure + " " + ending for ending in (LABEL, described)]
        check(len(said) == 1 and any(same(said[0], line) for line in heard),
              "Orca reads the figure as one of %r, not %r" % (heard, said))

        # A filled box is read whole, its last character too, named by its row and vehicle.
        # (Shift+Tab from the third box of vehicle 1 goes back to its second.)
        third = sr.named(comparison, Atspi.Role.TEXT, sr.INPUT_ROWS[2] + " " + sr.NAME1)
        check(third.grab_focus(), "the third box takes the focus")
        sr.wait_for_focus(third, "focus in the third box")
        time.sleep(0.6)
        entering(debug_file, "shift+Tab", sr.INPUT_ROWS[1] + " " + sr.NAME1, sr.INPUTS1[1])

        # The renaming window: its boxes hold the names, and each is read whole.
        sr.keys("F2")
        renaming = sr.wait_for(lambda: sr.window(app, "Fahrzeugtypeingabe"), "the renaming window")
        first = sr.named(renaming, Atspi.Role.TEXT, "1. Fahrzeug")
        sr.wait_for_focus(first, "focus in the renaming window's first box")
        time.sleep(0.6)
        entering(debug_file, "Tab", "2. Fahrzeug", sr.NAME2)
        entering(debug_file, "shift+Tab", "1. Fahrzeug", sr.NAME1)
    finally:
        stop((orca, program), debug_file)
    sr.report("Orca speaks the verdict and a figure with its vehicle")


if __name__ == "__main__":
    main()
