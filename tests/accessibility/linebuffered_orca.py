# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the installed Orca as its own start script does, with two differences a test needs:
its debug file is written line by line (the start script opens it block-buffered, so what Orca
has spoken reaches the file only kilobytes later or when it exits), and it neither looks for nor
is found as another Orca of the same user (the start script refuses to run beside one, and test
runs go on side by side).

Usage: linebuffered_orca.py <settings folder> <debug file>
"""

import sys

from orca import debug

settings_folder, debug_file = sys.argv[1], sys.argv[2]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(debug_file, "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (after the debug file, as the start script does)

manager = orca.getSettingsManager()
manager.activate(settings_folder, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
