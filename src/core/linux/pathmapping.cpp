// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/pathmapping.h"

#include "core/linux/linuxprogramfacts.h"
#include "core/linux/statehome.h"

namespace vardelin {

namespace {

bool hasDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

QString withSlashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

PathMapping::PathMapping(QString driveCFolder, QString programFolder)
    : m_driveC(std::move(driveCFolder))
    , m_program(std::move(programFolder)) {}

PathMapping PathMapping::forThisProgram() {
    return PathMapping(defaultDriveCFolder(), LinuxProgramFacts().directory());
}

QString PathMapping::defaultDriveCFolder() {
    const QString state = stateHome();
    return state.isEmpty() ? QString() : state + QStringLiteral("/vardelin/drive_c");
}

bool PathMapping::isOnDriveC(const QString& path) const {
    return hasDrive(path) && path.at(0).toLower() == QLatin1Char('c');
}

QString PathMapping::toNative(const QString& path) const {
    // The program folder, as the program wrote it, followed by what the program added to it.
    if (!m_program.isEmpty() && path.startsWith(m_program) &&
        (path.size() == m_program.size() || path.at(m_program.size()) == QLatin1Char('\\'))) {
        return m_program + withSlashes(path.mid(m_program.size()));
    }
    if (!hasDrive(path)) {
        return withSlashes(path);
    }
    if (!isOnDriveC(path) || m_driveC.isEmpty()) {
        return {};
    }
    QString rest = withSlashes(path.mid(2));
    if (!rest.startsWith(QLatin1Char('/'))) {
        rest.prepend(QLatin1Char('/'));
    }
    return m_driveC + rest;
}

} // namespace vardelin
