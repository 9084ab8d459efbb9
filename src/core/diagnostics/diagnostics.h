// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace vardelin {

class RuntimeError;

// Why something failed, one category per area, for whoever asks: every category is silent unless
// QT_LOGGING_RULES (or a qtlogging.ini) turns it on, for example
// QT_LOGGING_RULES="vardelin.*=true". The program's users see only its message boxes.
Q_DECLARE_LOGGING_CATEGORY(lcLog)      // vardelin.log: an entry lost, the log not opened
Q_DECLARE_LOGGING_CATEGORY(lcPrint)    // vardelin.print: a print refused
Q_DECLARE_LOGGING_CATEGORY(lcStart)    // vardelin.start: the calculator not started
Q_DECLARE_LOGGING_CATEGORY(lcEvaluate) // vardelin.evaluate: an evaluation that stopped
Q_DECLARE_LOGGING_CATEGORY(lcFiles)    // vardelin.files: the program file's date not read

using LogCategory = const QLoggingCategory& (*)();

// Writes "<what>: error <number>, <detail>: <the system's reason>" as a warning of the category;
// the detail and the system's reason (strerror) only where the error has them.
void reportFailure(LogCategory category, const char* what, const RuntimeError& error);

} // namespace vardelin
