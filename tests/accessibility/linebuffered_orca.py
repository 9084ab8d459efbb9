# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts the installed Orca as its own start script does, with two differences a test needs:
its debug file is written line by line (the start script opens it block-buffered, so what Orca
has spoken reaches the file only kilobytes later or when it exits), and it neither looks for nor
is found as another Orca of the same user (the start script refuses to run beside one, and test
runs go on side by side). Orca 43 and Orca 48 reach their settings differently; both are met.

Usage: linebuffered_orca.py <settings folder> <debug file>
"""

import importlib.util
import sys

from orca import debug

settings_folder, debug_file = sys.argv[1], sys.argv[2]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF  # Orca 43 would log every event too
debug.debugFile = open(debug_file, "w", buffering=1, encoding="utf-8")

if importlib.util.find_spec("orca.debugging_tools_manager") is not None:
    # Orca 48: imported in the start script's order (the modules import each other), the
    # settings manager activated before Orca's own module.
    from orca import debugging_tools_manager, messages, settings, script_manager  # noqa: F401
    from orca import settings_manager
    manager = settings_manager.get_manager()
    manager.activate(settings_folder, {})
    sys.path.insert(0, manager.get_prefs_dir())
    from orca import orca
else:  # Orca 43: through Orca's own module, imported after the debug file is set
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(settings_folder, {})
    sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
