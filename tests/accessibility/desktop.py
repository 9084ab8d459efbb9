# SPDX-License-Identifier: GPL-3.0-or-later
"""The verdict heard on a desktop: a window manager (openbox) runs, Orca runs with its default
settings (its key echo says every typed key), the figures are typed key by key with Tab after
each, as a user types them, and "Auswerten" is clicked with the pointer. Orca falls behind while
it echoes, and the click brings focus and window events; the verdict must be spoken all the same,
as its exact line. A second evaluation with the list prices swapped must be spoken too.

Usage: desktop.py <vardelin executable> <private folder>
"""

import subprocess
import sys
import time

import screenreader as sr
from screenreader import Atspi, check
import spoken


def start_window_manager():
    """A window manager, as on a desktop: it gives the focus to the window that comes up and
    back to the window under a closed message."""
    manager = subprocess.Popen(["/usr/bin/openbox", "--sm-disable"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sr.wait_for(lambda: "window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
        timeout=sr.DEADLINE).stdout, "the window manager")
    return manager


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True, timeout=sr.DEADLINE)


def click(node):
    where = node.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", "--sync", str(where.x + where.width // 2),
                    str(where.y + where.height // 2), "click", "1"], check=True,
                   timeout=sr.DEADLINE)


# Orca on a loaded machine may be far behind (Qt waits for its answer to each key typed): what
# it says must come when it catches up. Two package builds beside the test on two cores kept it
# over 30 s behind.
LAG = 4 * sr.DEADLINE


def heard(what, said):
    """Waits up to LAG seconds for said() to be true."""
    end = time.monotonic() + LAG
    while time.monotonic() < end:
        sr.pump()
        if said():
            return True
        time.sleep(0.05)
    check(False, "Orca " + what())
    return False


def heard_window(debug_file, title):
    """Waits for Orca to present a window as it comes up, by its title and role (Orca 48 says
    the title alone when a box already has the focus)."""
    presented = (title + " " + spoken.FRAME, title)
    if not heard(lambda: "presents %r; it said %r" % (title, spoken.spoken(debug_file)[-20:]),
                 lambda: any(spoken.same(line, said) for line in spoken.spoken(debug_file)
                             for said in presented)):
        sys.exit(1)  # nothing after it can be heard as a user would


def heard_verdict(debug_file, before, title):
    """Waits for Orca to speak the verdict title as a line of its own, alone or as a
    notification."""
    lines = []

    def verdict():
        lines[:] = spoken.spoken(debug_file)[before:]
        return any(spoken.same(line, said) for line in lines
                   for said in (title, spoken.NOTIFICATION + " " + title))
    return heard(lambda: "speaks the verdict %r; it said %r" % (title, lines), verdict)


def main():
    executable, private = sys.argv[1], sys.argv[2]
    Atspi.get_desktop(0).get_child_count()
    manager = start_window_manager()
    orca, debug_file = spoken.start_orca(private)
    program = None
    try:
        program, app = spoken.start_program(executable, private)
        naming = sr.wait_for(lambda: sr.window(app, "Fahrzeugtypeingabe"), "the naming window")
        # As a blind user would: each window heard before anything is typed into it.
        heard_window(debug_file, "Fahrzeugtypeingabe")
        first = sr.named(naming, Atspi.Role.TEXT, "1. Fahrzeug")
        sr.wait_for_focus(first, "focus in the naming window")
        typed(sr.NAME1)
        sr.keys("Tab")
        typed(sr.NAME2)
        click(sr.named(naming, Atspi.Role.PUSH_BUTTON, "Weiter  ---->"))
        comparison = sr.wait_for(lambda: sr.window(app, "Vardelin"), "the comparison window")
        heard_window(debug_file, "Vardelin")
        box = sr.named(comparison, Atspi.Role.TEXT, sr.INPUT_ROWS[0] + " " + sr.NAME1)
        sr.wait_for_focus(box, "focus in the first box")
        # Down the column of vehicle 1, then of vehicle 2, and on to "Auswerten".
        for text in sr.INPUTS1 + sr.INPUTS2:
            typed(text)
            sr.keys("Tab")
        button = sr.named(comparison, Atspi.Role.PUSH_BUTTON, "Auswerten")
        # The last Tab has reached the button: every typed key is in its box.
        sr.wait_for_focus(button, "focus on \"Auswerten\"")
        before = len(spoken.spoken(debug_file))
        click(button)
        heard_verdict(debug_file, before, "Vardelin    " + sr.NAME2 + " ist rentabler !!!")

        # The list prices swapped by the keyboard, each box retyped, and another click. A user
        # hears the box come up before typing: Qt holds typed keys back until Orca has seen
        # each, but not a click, so keys typed at once may reach the box clicked next.
        for name, text in ((sr.NAME1, sr.INPUTS2[0]), (sr.NAME2, sr.INPUTS1[0])):
            price = sr.named(comparison, Atspi.Role.TEXT, sr.INPUT_ROWS[0] + " " + name)
            click(price)
            sr.wait_for_focus(price, "focus in the list price of " + name)
            sr.keys("ctrl+a")
            typed(text)
            sr.wait_for(lambda: sr.text_of(price) == text, "the list price of %s typed" % name)
        before = len(spoken.spoken(debug_file))
        click(button)
        heard_verdict(debug_file, before, "Vardelin    " + sr.NAME1 + " ist rentabler !!!")
    finally:
        spoken.stop((orca, program, manager), debug_file)
    sr.report("Orca speaks the verdict after a click on a desktop")


if __name__ == "__main__":
    main()
