// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diagnostics/diagnostics.h"

#include "core/platform/runtimeerror.h"

#include <cstring>

namespace vardelin {

// The reports are warnings; a threshold of critical keeps them off until a rule turns them on.
Q_LOGGING_CATEGORY(lcLog, "vardelin.log", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcPrint, "vardelin.print", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcStart, "vardelin.start", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcEvaluate, "vardelin.evaluate", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcFiles, "vardelin.files", QtCriticalMsg)

void reportFailure(LogCategory category, const char* what, const RuntimeError& error) {
    if (!category().isWarningEnabled()) {
        return;
    }
    QString text =
        QString::fromUtf8(what) + QStringLiteral(": error ") + QString::number(error.number());
    if (!error.detail().isEmpty()) {
        text += QStringLiteral(", ") + error.detail();
    }
    if (error.systemError() != 0) {
        text += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error.systemError()));
    }
    qCWarning(category).noquote() << text;
}

} // namespace vardelin
