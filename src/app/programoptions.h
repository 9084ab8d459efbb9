// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace vardelin {

// What the command line asks for. The program itself takes no arguments; it answers --help and
// --version and lets Qt's own options (-platform, -display, -style ...) through to Qt.
struct ProgramOptions {
    enum class Action { Start, Help, Version, Refuse };
    Action action = Action::Start;
    QString output;   // for Help and Version: the text for standard output
    QString error;    // for Refuse: one sentence for standard error
    QString platform; // Qt's -platform, where given
    QString display;  // Qt's -display, where given
};

ProgramOptions parseProgramOptions(const QStringList& arguments);

} // namespace vardelin
