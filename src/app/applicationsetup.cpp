// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/applicationsetup.h"

#include "core/version.h"
#include "gui/toolkit/design.h"
#include "gui/toolkit/pictures.h"
#include "gui/toolkit/qttranslation.h"

#include <QApplication>

namespace vardelin {

// Applies process-wide Qt settings through static calls, so each main function runs it once,
// before its Program creates any window.
void setUpApplication() {
    loadQtTranslation();
    QApplication::setApplicationName(QStringLiteral("Vardelin"));
    QApplication::setApplicationVersion(QString::fromLatin1(version::text));
    // Otherwise a moment with no visible window, between closing one and showing the next, could
    // end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(picture(QStringLiteral(":/pictures/vardelin.svg")));
    useDesignFaceForApplication();
}

} // namespace vardelin
