# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader started after the program is heard: the program runs with the desktop's
accessibility switch off, Orca starts and turns it on, and a Tab into a box is spoken.

Usage: orcalater.py <vardelin executable> <private folder>
"""

import os
import subprocess
import sys
import time

import screenreader as sr
from screenreader import Atspi
import spoken


def main():
    executable, private = sys.argv[1], sys.argv[2]
    Atspi.get_desktop(0).get_child_count()  # the accessibility bus runs, its switch is off
    environment = dict(os.environ)
    environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    environment.update({"XDG_STATE_HOME": os.path.join(private, "state"),
                        "LC_ALL": "de_DE.UTF-8"})
    program = subprocess.Popen([executable], env=environment)
    orca = None
    debug_file = os.path.join(private, "orca-debug.out")
    try:
        # The naming window is on the screen before Orca starts.
        sr.wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
            capture_output=True, timeout=sr.DEADLINE).returncode == 0, "the naming window")
        time.sleep(0.5)
        orca, debug_file = spoken.start_orca(private)
        app = sr.wait_for(lambda: sr.application_of(program.pid), "the program on the bus")
        naming = sr.wait_for(lambda: sr.window(app, "Fahrzeugtypeingabe"), "the naming window")
        sr.type_into(naming, "2. Fahrzeug", sr.NAME2)
        time.sleep(0.6)
        spoken.entering(debug_file, "Tab", "2. Fahrzeug", sr.NAME2)
    finally:
        spoken.stop((orca, program), debug_file)
    sr.report("Orca started after the program hears it")


if __name__ == "__main__":
    main()
