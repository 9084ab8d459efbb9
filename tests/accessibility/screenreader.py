# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the program, read through AT-SPI as an assistive technology reads
it: both windows are frames, the vehicles are named through the accessible text interface, the
evaluation is started through the button's action, and then every figure is the name of its
label, described by its row, the vehicle's name as typed and the verdict word, and the verdict
title arrives as a name change of the window. Keys sent through the X server then show that Alt
chords type nothing and that F2 opens the naming window.

Usage: screenreader.py <vardelin executable> <private folder>
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DEADLINE = 30.0  # seconds for each wait; a loaded machine needs some, a hang gets no more

# Names with the characters that a title, a label or a log could take for something else.
NAME1 = "Polo %1 <b>fett</b>"
NAME2 = "Golf [*] & Co"
# The name that a renaming gives vehicle 1.
RENAMED1 = "Up! 1,0 TSI"

# Vehicle 2 differs in its list price only: the lease rows and the totals differ, the fuel rows
# are equal, so all three verdict words occur.
INPUTS1 = ["30000", "1,5", "45000", "7", "1,2", "36"]
INPUTS2 = ["20000", "1,5", "45000", "7", "1,2", "36"]
INPUT_ROWS = [
    "Listenpreis in €:",
    "Leasingrate in %:",
    "Kilometerleistung in km:",
    "Verbrauch in l/100 km:",
    "Literpreis Kraftsoff in €:",
    "Leasingzeitraum in Monaten:",
]

# Row caption, verdict word of vehicle 1, of vehicle 2.
FIGURE_ROWS = [
    ("Monatl.Krafstoffverbr. Liter:", "gleich", "gleich"),
    ("Krafstoffverbr.im Leasingzeitraum in Liter:", "gleich", "gleich"),
    ("Schnitt monatl.Krafstoffverbr. €:", "gleich", "gleich"),
    ("Krafstoffverbrauch im Leasingzeitraum in €:", "gleich", "gleich"),
    ("Leasingrate monatlich in €:", "teurer", "günstiger"),
    ("Leasingrate gesamt in €:", "teurer", "günstiger"),
    ("Schnitt monatl. Kosten in €:", "teurer", "günstiger"),
    ("Gesamtkosten im Leasingzeitraum:", "teurer", "günstiger"),
]
FIGURE = re.compile(r"^-?[0-9]+(,[0-9]{1,2})?$")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)


def report(passed):
    """Ends the test: with status 1 after any failed check, otherwise saying what passed."""
    if failures:
        print("%d failures" % len(failures), flush=True)
        sys.exit(1)
    print(passed, flush=True)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(find, what):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.05)
    print("FAIL: timed out waiting for " + what, flush=True)
    sys.exit(1)


def wait_for_focus(node, what):
    """Waits until node has the keyboard focus."""
    return wait_for(lambda: node.get_state_set().contains(Atspi.StateType.FOCUSED), what)


def walk(node):
    yield node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child)


def role(node):
    # By the role itself: its name differs between releases ("push button", "button").
    return node.get_role()


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window(app, name):
    for index in range(app.get_child_count()):
        child = app.get_child_at_index(index)
        if child is not None and child.get_name() == name and child.get_state_set().contains(
            Atspi.StateType.SHOWING
        ):
            return child
    return None


def named(top, wanted_role, name):
    for node in walk(top):
        if role(node) == wanted_role and node.get_name() == name:
            return node
    return None


def type_into(top, name, text):
    box = named(top, Atspi.Role.TEXT, name)
    check(box is not None, "a box named %r" % name)
    if box is not None:
        check(box.set_text_contents(text), "text set into %r" % name)


def text_of(box):
    # Through the text interface: Atspi.Accessible.get_text is another function on newer AT-SPI.
    return Atspi.Text.get_text(box, 0, -1)


def press(top, name):
    button = named(top, Atspi.Role.PUSH_BUTTON, name)
    check(button is not None, "a button named %r" % name)
    if button is not None:
        check(button.do_action(0), "%r pressed" % name)


def keys(*names):
    # xdotool sends them through the X server's test extension to the focused window.
    subprocess.run(["xdotool", "key", "--delay", "20"] + list(names), check=True, timeout=DEADLINE)


def main():
    executable, private = sys.argv[1], sys.argv[2]
    Atspi.get_desktop(0).get_child_count()  # starts the accessibility bus before the program

    name_changes = []

    def on_name_change(event):
        source = event.source
        if source is not None and role(source) == Atspi.Role.FRAME:
            name_changes.append(source.get_name())

    listener = Atspi.EventListener.new(on_name_change)
    listener.register("object:property-change:accessible-name")

    focused = []

    def on_focus(event):
        if event.detail1 == 1 and event.source is not None:
            focused.append(event.source)

    focus_listener = Atspi.EventListener.new(on_focus)
    focus_listener.register("object:state-changed:focused")

    environment = dict(os.environ)
    environment.update(
        {
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "XDG_STATE_HOME": os.path.join(private, "state"),
            "LC_ALL": "de_DE.UTF-8",
        }
    )
    program = subprocess.Popen([executable], env=environment)
    try:
        app = wait_for(lambda: application_of(program.pid), "the program on the bus")

        naming = wait_for(lambda: window(app, "Fahrzeugtypeingabe"), "the naming window")
        check(role(naming) == Atspi.Role.FRAME, "naming window role %s is frame" % role(naming))
        type_into(naming, "1. Fahrzeug", NAME1)
        type_into(naming, "2. Fahrzeug", NAME2)
        press(naming, "Weiter  ---->")

        comparison = wait_for(lambda: window(app, "Vardelin"), "the comparison window")
        check(role(comparison) == Atspi.Role.FRAME, "comparison window role %s is frame" % role(comparison))
        for name in (NAME1, NAME2):
            check(named(comparison, Atspi.Role.LABEL, name) is not None, "column head reads %r" % name)
        # Each box is named by its row and its vehicle, as the column head shows it.
        for caption, text1, text2 in zip(INPUT_ROWS, INPUTS1, INPUTS2):
            type_into(comparison, caption + " " + NAME1, text1)
            type_into(comparison, caption + " " + NAME2, text2)
        press(comparison, "Auswerten")

        title = "Vardelin    " + NAME2 + " ist rentabler !!!"
        wait_for(lambda: comparison.get_name() == title, "the verdict title")
        wait_for(lambda: title in name_changes, "the title's name change event")

        labels = [node for node in walk(comparison) if role(node) == Atspi.Role.LABEL]
        for caption, word1, word2 in FIGURE_ROWS:
            for name, word in ((NAME1, word1), (NAME2, word2)):
                description = caption + " " + name + ", " + word
                found = [node for node in labels if node.get_description() == description]
                check(len(found) == 1, "one figure described %r" % description)
                for node in found:
                    check(FIGURE.match(node.get_name()) is not None,
                          "%r names its figure, not %r" % (description, node.get_name()))
        litres = [node for node in labels
                  if node.get_description() == FIGURE_ROWS[0][0] + " " + NAME1 + ", gleich"]
        check([node.get_name() for node in litres] == ["87,5"], "litres per month read 87,5")

        difference = "Differenz in €: " + NAME1 + ", teurer"
        shown = [node for node in labels if node.get_description() == difference
                 and node.get_state_set().contains(Atspi.StateType.SHOWING)]
        check([node.get_name() for node in shown] == ["5400"],
              "the difference under the dearer vehicle reads 5400")

        # Keys from the X server, as the desktop delivers them: Alt chords type nothing into a box
        # and leave "Drucken" enabled; a plain key types; F2 opens the naming window.
        box = named(comparison, Atspi.Role.TEXT, "Kilometerleistung in km: " + NAME1)
        printing = named(comparison, Atspi.Role.PUSH_BUTTON, "Drucken")
        check(box.grab_focus(), "the box takes the focus")
        wait_for_focus(box, "focus in the box")
        keys("alt+n", "alt+a", "alt+d")
        keys("1")
        wait_for(lambda: text_of(box) != INPUTS1[2], "the plain key in the box")
        check(text_of(box) == INPUTS1[2] + "1", "only the plain key typed, not %r"
              % text_of(box))
        check(not printing.get_state_set().contains(Atspi.StateType.SENSITIVE),
              "a typed key disables Drucken")
        # Qt's own texts are German too: the box's context menu, opened by the right mouse
        # button; a popup is no child of the application, its items are found as they get focus.
        where = box.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(where.x + where.width // 2),
                        str(where.y + where.height // 2), "click", "3"], check=True,
                       timeout=DEADLINE)
        keys("Down")
        def focused_item():
            for node in focused:
                try:
                    if role(node) == Atspi.Role.MENU_ITEM:
                        return node
                except GLib.GError:  # gone since it had the focus
                    pass
            return None
        item = wait_for(focused_item, "an item of the box's context menu")
        menu = item.get_parent()
        menu_items = [menu.get_child_at_index(i).get_name() for i in range(menu.get_child_count())]
        for wanted in ("Rückgängig", "Ausschneiden", "Einfügen", "Alles auswählen"):
            check(any(name.split("\t")[0] == wanted for name in menu_items),
                  "the context menu offers %r, not only %r" % (wanted, menu_items))
        keys("Escape")
        keys("F2")
        renaming = wait_for(lambda: window(app, "Fahrzeugtypeingabe"), "the naming window by F2")
        for name, box_name in ((NAME1, "1. Fahrzeug"), (NAME2, "2. Fahrzeug")):
            field = named(renaming, Atspi.Role.TEXT, box_name)
            check(field is not None and text_of(field) == name,
                  "renaming starts from %r" % name)
        # The boxes follow a renaming.
        type_into(renaming, "1. Fahrzeug", RENAMED1)
        press(renaming, "Weiter  ---->")
        wait_for(lambda: window(app, "Fahrzeugtypeingabe") is None, "the naming window closed")
        boxes = [node.get_name() for node in walk(comparison) if role(node) == Atspi.Role.TEXT]
        named_so = [caption + " " + name for caption in INPUT_ROWS for name in (RENAMED1, NAME2)]
        check(sorted(boxes) == sorted(named_so),
              "the boxes are named %r after the renaming, not %r" % (named_so, boxes))
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()

    report("the screen reader reads every figure")


if __name__ == "__main__":
    main()
