// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/displaycheck.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QtGlobal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace vardelin {

namespace {

// Used when each platform tried was skipped because its variable named no display, so there is no
// name to put in the message.
const char* const NoDisplay = "Vardelin braucht eine grafische Anzeige, es ist aber keine da: "
                              "starten Sie es auf dem Desktop oder ohne Anzeige mit \"xvfb-run "
                              "-a vardelin\".\n";
const char* const Unreachable = "Vardelin erreicht die grafische Anzeige \"%1\" nicht: starten "
                                "Sie es auf dem Desktop oder ohne Anzeige mit \"xvfb-run -a "
                                "vardelin\".\n";
const char* const NoWaylandPlugin =
    "Vardelin fehlt für die grafische Anzeige \"%1\" das Paket qt6-wayland: installieren Sie es "
    "oder starten Sie Vardelin ohne Anzeige mit \"xvfb-run -a vardelin\".\n";

// The Wayland socket, as the Wayland client library finds it.
QString waylandSocket(const QString& name) {
    // An absolute WAYLAND_DISPLAY is the socket's path itself. Otherwise "wayland-0" with
    // XDG_RUNTIME_DIR "/run/user/1000" gives "/run/user/1000/wayland-0".
    if (name.startsWith(QLatin1Char('/'))) {
        return name;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without a runtime folder the empty path makes socketAnswers() return false, and the display
    // is reported as unreachable.
    return runtime.isEmpty() ? QString() : runtime + QLatin1Char('/') + name;
}

// Only a completed connect counts: a socket file that nobody listens on any more exists but
// refuses. Nothing is sent, and the descriptor is closed at once.
bool socketAnswers(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    // A path as long as sun_path is refused too, because the zero that ends it needs the last
    // byte; that zero comes from the empty initialiser above.
    if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// Qt's plugin for the platform ("wayland" is the generic one, "wayland-egl" its own), where Qt
// looks for it: its plugin folder and those of QT_PLUGIN_PATH and QT_QPA_PLATFORM_PLUGIN_PATH.
bool pluginInstalled(const QString& platform) {
    const QString file = platform == QStringLiteral("wayland")
                             ? QStringLiteral("libqwayland-generic.so")
                             : QStringLiteral("libq%1.so").arg(platform);
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platforms")};
    // The folders of QT_PLUGIN_PATH hold plugins of all kinds, so the platform plugins are one
    // level down, while QT_QPA_PLATFORM_PLUGIN_PATH names their folder directly and gets no
    // suffix.
    for (const QString& folder :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders << folder + QStringLiteral("/platforms");
    }
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                   .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + file)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Goes through the candidates until one can be used. Success is recorded in m_platform for Wayland
// and in an open m_connection for X; the lines after the loop read both.
DisplayCheck::DisplayCheck(const QString& platform, const QString& display) {
    const QString userChoice =
        platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QByteArray x = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
    QStringList tried = userChoice.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (tried.isEmpty()) {
        tried = QStringList{QStringLiteral("wayland"), QStringLiteral("xcb")};
    }
    // The first problem met is the one the user hears about: the one of the display offered.
    QString problem;
    for (const QString& entry : tried) {
        // Parameters for the plugin may follow a colon; only the part before it decides which
        // check applies.
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        if (name == QStringLiteral("xcb")) {
            // A display that was never offered is no problem to report, so the next candidate gets
            // its turn.
            if (x.isEmpty()) {
                continue;
            }
            // The connection stays open in m_connection, which also marks X as found.
            if (xAnswers(x)) {
                break;
            }
            if (problem.isEmpty()) {
                problem = QString::fromUtf8(Unreachable).arg(QString::fromLocal8Bit(x));
            }
        } else if (name.startsWith(QStringLiteral("wayland"))) {
            if (wayland.isEmpty()) {
                continue;
            }
            const bool answers = socketAnswers(waylandSocket(wayland));
            if (answers && pluginInstalled(name)) {
                m_platform = name;
                break;
            }
            if (problem.isEmpty()) {
                problem = QString::fromUtf8(answers ? NoWaylandPlugin : Unreachable).arg(wayland);
            }
        } else {
            // Leaves m_problem empty even if an earlier entry failed: with "wayland;offscreen" and
            // no compositor, the program still starts and Qt tries the list.
            return; // another platform of the user's: Qt reports its own failures there
        }
    }
    // Has to come before m_platform is cleared below, or a Wayland display found through the
    // user's own list would count as none.
    if (m_platform.isEmpty() && m_connection == nullptr) {
        m_problem = problem.isEmpty() ? QString::fromUtf8(NoDisplay) : problem;
    }
    if (!userChoice.isEmpty()) {
        m_platform.clear(); // Qt goes through the user's list itself
    } else if (m_connection != nullptr) {
        m_platform = QStringLiteral("xcb");
    }
}

DisplayCheck::~DisplayCheck() {
    release();
}

// xcb_connect does not return null on failure but a connection in an error state, which has to be
// disconnected as well; release() does that and resets the pointer, so that a failed try does not
// look like success.
bool DisplayCheck::xAnswers(const QByteArray& name) {
    m_connection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0) {
        release();
        return false;
    }
    return true;
}

// May be called repeatedly: main() calls it once QApplication exists, and the destructor calls it
// again.
void DisplayCheck::release() {
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

} // namespace vardelin
