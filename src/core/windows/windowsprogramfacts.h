// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/programfacts.h"

namespace vardelin {

// The running executable's facts, from Windows: its path by GetModuleFileNameW, its version
// from the version resource of the .exe (the build's version where it has none).
class WindowsProgramFacts : public ProgramFacts {
public:
    WindowsProgramFacts();
    QString directory() const override { return m_directory; }
    QString exeName() const override { return m_name; }
    int major() const override { return m_major; }
    int minor() const override { return m_minor; }
    int revision() const override { return m_revision; }
    QString title() const override;

private:
    QString m_directory;
    QString m_name;
    int m_major;
    int m_minor;
    int m_revision;
};

} // namespace vardelin
