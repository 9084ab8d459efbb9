// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/displaycheck.h"

#include <QStringList>
#include <QtGlobal>
#include <xcb/xcb.h>

namespace vardelin {

namespace {

// A platform list such as "xcb" or "wayland;xcb:option": does Qt try X and nothing else?
bool onlyX(const QString& platforms) {
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (entry.section(QLatin1Char(':'), 0, 0) != QStringLiteral("xcb")) {
            return false;
        }
    }
    return true;
}

} // namespace

DisplayCheck::DisplayCheck(const QString& platform, const QString& display) {
    const QString chosen = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    if (chosen.isEmpty() ? !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") : !onlyX(chosen)) {
        return;
    }
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    if (name.isEmpty()) {
        m_problem = QStringLiteral("Vardelin braucht eine grafische Anzeige, es ist aber keine "
                                   "da: starten Sie es auf dem Desktop oder ohne Anzeige mit "
                                   "\"xvfb-run -a vardelin\".\n");
        return;
    }
    m_connection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
        release();
        m_problem = QStringLiteral("Vardelin erreicht die grafische Anzeige \"%1\" nicht: "
                                   "starten Sie es auf dem Desktop oder ohne Anzeige mit "
                                   "\"xvfb-run -a vardelin\".\n")
                        .arg(QString::fromLocal8Bit(name));
    }
}

DisplayCheck::~DisplayCheck() {
    release();
}

void DisplayCheck::release() {
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

} // namespace vardelin
