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

bool xAnswers(const QByteArray& display) {
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

QString displayProblem(const QString& platform, const QString& display) {
    const QString chosen = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    if (chosen.isEmpty() ? !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") : !onlyX(chosen)) {
        return {};
    }
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    if (name.isEmpty()) {
        return QStringLiteral("Vardelin braucht eine grafische Anzeige, es ist aber keine da: "
                              "starten Sie es auf dem Desktop oder ohne Anzeige mit "
                              "\"xvfb-run -a vardelin\".\n");
    }
    if (!xAnswers(name)) {
        return QStringLiteral(
                   "Vardelin erreicht die grafische Anzeige \"%1\" nicht: starten Sie "
                   "es auf dem Desktop oder ohne Anzeige mit \"xvfb-run -a vardelin\".\n")
            .arg(QString::fromLocal8Bit(name));
    }
    return {};
}

} // namespace vardelin
