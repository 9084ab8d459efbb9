// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/programstarter.h"

namespace vardelin {

// Starts the program of a command line by CreateProcessW with the command line as written. The
// window style reaches the program: 3 maximised with the focus; 0 (hidden) shows the window
// normally, since a hidden calculator could not be used. Where the calculator path of the version
// table does not exist, the system folder's calc.exe is started.
class WindowsProgramStarter : public ProgramStarter {
public:
    void start(const QString& commandLine, int windowStyle) override;
    // What the program is asked to do with its first window (SW_...).
    static int showCommand(int windowStyle);
};

} // namespace vardelin
