// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/environment/calculatorcommand.h"

#include "core/diagnostics/diagnostics.h"
#include "core/platform/runtimeerror.h"

namespace vardelin {

namespace {

const QString StartErrorTitle = QStringLiteral("Startfehler  ZX");

} // namespace

QString startCalculator(const std::optional<QString>& calcFilename, ProgramStarter& starter,
                        MessageBox& messages, Beep& beep) {
    int error = NoError;
    try {
        starter.start(calcFilename.value_or(QString()), Hidden);
    } catch (const RuntimeError& failure) {
        reportFailure(lcStart, "calculator not started", failure);
        error = failure.number();
    }
    if (error == NoError) {
        return CalculatorStartedMessage;
    }
    if (error == FileNotFound || error == PathNotFound) {
        messages.show(
            QStringLiteral("Calc.exe nicht gefunden\r\nRechner kann nicht gestartet werden !"),
            StopIcon, StartErrorTitle);
        beep.beep();
        return CalculatorNotFoundMessage;
    }
    // Found but not started: said as plainly, and recorded as what happened now.
    messages.show(QStringLiteral("Rechner kann nicht gestartet werden !"), StopIcon,
                  StartErrorTitle);
    beep.beep();
    return CalculatorFailedMessage;
}

} // namespace vardelin
