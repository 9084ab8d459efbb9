#include "core/linux/pathmapping.h"

#include <QDir>
#include <QtGlobal>

namespace vardelin {

namespace {

bool hasDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

} // namespace

PathMapping::PathMapping(QString driveCFolder)
    : m_driveC(std::move(driveCFolder)) {}

QString PathMapping::defaultDriveCFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/vardelin/drive_c");
}

bool PathMapping::isOnDriveC(const QString& path) const {
    return hasDrive(path) && path.at(0).toLower() == QLatin1Char('c');
}

QString PathMapping::toNative(const QString& path) const {
    QString mapped = path;
    mapped.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!hasDrive(path)) {
        return mapped;
    }
    if (!isOnDriveC(path)) {
        return {};
    }
    QString rest = mapped.mid(2);
    if (!rest.startsWith(QLatin1Char('/'))) {
        rest.prepend(QLatin1Char('/'));
    }
    return m_driveC + rest;
}

} // namespace vardelin
