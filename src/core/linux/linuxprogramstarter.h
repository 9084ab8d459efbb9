// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/pathmapping.h"
#include "core/platform/programstarter.h"

#include <QStringList>

namespace vardelin {

// Starts programs without a shell. The desktop's calculator and text editor, named by their old
// fixed paths, become the first calculator and text editor installed on this desktop; any other
// program is looked for at its mapped path. The window style cannot be asked of every desktop
// program here and is not passed on. A started program inherits this process's environment,
// without the variables named in `notInherited`.
class LinuxProgramStarter : public ProgramStarter {
public:
    explicit LinuxProgramStarter(PathMapping mapping, QStringList notInherited = {});
    void start(const QString& commandLine, int windowStyle) override;

    static const QStringList& calculators();
    static const QStringList& editors();

private:
    PathMapping m_mapping;
    QStringList m_notInherited;
};

} // namespace vardelin
