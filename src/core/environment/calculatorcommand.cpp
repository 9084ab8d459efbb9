// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/environment/calculatorcommand.h"

#include "core/diagnostics/diagnostics.h"
#include "core/platform/runtimeerror.h"
#include "core/texts/coretexts.h"

namespace vardelin {

// Reduces the start attempt to an error number, NoError if nothing was thrown, and picks the box
// and the entry from that number afterwards. It records nothing itself: the returned text is for
// the caller to write. A RuntimeError from the starter does not leave the function.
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
        return texts::CalculatorStartedEntry;
    }
    // A missing folder counts as a missing calculator; every other error number falls through to
    // the general failure below.
    if (error == FileNotFound || error == PathNotFound) {
        messages.show(texts::CalculatorNotFoundMessage, StopIcon, texts::StartErrorTitle);
        beep.beep();
        return texts::CalculatorNotFoundEntry;
    }
    // Found but not started: said as plainly, and recorded as what happened now.
    messages.show(texts::CalculatorFailedMessage, StopIcon, texts::StartErrorTitle);
    beep.beep();
    return texts::CalculatorFailedEntry;
}

} // namespace vardelin
