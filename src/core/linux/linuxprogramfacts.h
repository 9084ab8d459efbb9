// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/programfacts.h"

namespace vardelin {

// The running executable's facts; the version is the build's project version.
class LinuxProgramFacts : public ProgramFacts {
public:
    QString directory() const override;
    QString exeName() const override;
    int major() const override;
    int minor() const override;
    int revision() const override;
    QString title() const override;
};

} // namespace vardelin
