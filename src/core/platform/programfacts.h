// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

class ProgramFacts {
public:
    virtual ~ProgramFacts() = default;
    // The folder that holds the executable, without a trailing separator.
    virtual QString directory() const = 0;
    // The executable's name without extension.
    virtual QString exeName() const = 0;
    virtual int major() const = 0;
    virtual int minor() const = 0;
    virtual int revision() const = 0;
    // Shown by every message box that has no title of its own.
    virtual QString title() const = 0;
};

} // namespace vardelin
