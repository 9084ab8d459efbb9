// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screenreaderswitch.h"

#include <QByteArray>
#include <QtGlobal>

namespace vardelin {

QStringList followScreenReaderSwitch() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt's own switch for platforms whose screen readers do not set the desktop's; a user who
    // set it keeps it as set.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArray("1"));
        return {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")};
    }
#endif
    return {};
}

} // namespace vardelin
