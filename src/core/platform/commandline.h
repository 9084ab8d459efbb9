// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

// A desktop command line split as the desktop splits it: the program is the first token (in
// quotation marks, or up to the first blank); the rest, less its leading blanks, is the argument
// tail, which the program receives as it stands.
struct CommandLine {
    QString program;
    QString argumentTail;
};

CommandLine splitCommandLine(const QString& line);

} // namespace vardelin
