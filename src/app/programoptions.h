// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

namespace vardelin {

// What the command line asks for. The program itself takes no arguments; it answers --help and
// --version, lets Qt's own options (-platform, -display, -style ...) through to Qt and starts
// as without anything else it is given (a file of an "Open with", a launcher's %f, an option of
// another program): an argument never keeps it from starting.
struct ProgramOptions {
    enum class Action { Start, Help, Version };
    Action action = Action::Start;
    QString output;   // for Help and Version: the text for standard output
    QString notice;   // what was passed over: one line for standard error, or empty
    QString platform; // Qt's -platform, where given
    QString display;  // Qt's -display, where given
};

ProgramOptions parseProgramOptions(const QStringList& arguments);

// The program's command line read and answered: the notice goes to standard error, and the text
// of a help or version request to standard output.
ProgramOptions answerCommandLine(int argc, char* argv[]);

// A text for standard output or error, in the terminal's encoding.
void printText(const QString& text, std::FILE* stream);

} // namespace vardelin
