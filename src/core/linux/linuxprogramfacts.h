// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/programfacts.h"

namespace vardelin {

// The running executable's facts; the version is the build's project version. The folder is
// the one the file layer maps (see ProgramFolder), read once, as is the executable's name.
class LinuxProgramFacts : public ProgramFacts {
public:
    LinuxProgramFacts();
    QString directory() const override;
    QString exeName() const override;
    int major() const override;
    int minor() const override;
    int revision() const override;
    QString title() const override;

private:
    QString m_directory;
    QString m_exeName;
};

} // namespace vardelin
