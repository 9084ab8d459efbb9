// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

enum WindowStyle : int { Hidden = 0, MaximizedFocus = 3 };

// Starts a program by a desktop command line and returns at once, without waiting for it.
// A missing program throws RuntimeError(FileNotFound), a missing folder RuntimeError(PathNotFound).
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual void start(const QString& commandLine, int windowStyle) = 0;
};

} // namespace vardelin
