// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/services/qtservices.h"

#include <QApplication>

namespace vardelin {

void QtBeep::beep() {
    QApplication::beep();
}

void QtEventPump::processPendingEvents() {
    QCoreApplication::processEvents();
}

void QtProgramEnd::end() {
    // The loop ends as soon as control returns to it, before any further event is handled.
    QCoreApplication::exit(0);
}

} // namespace vardelin
