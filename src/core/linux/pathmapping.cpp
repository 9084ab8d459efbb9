// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/pathmapping.h"

#include "core/linux/statehome.h"

#include <QFileInfo>

namespace vardelin {

namespace {

// Turns the program's desktop paths into native ones, for reading and for writing, and names the
// folder that a write may need first. mapped() does the work for both and tests in a fixed order:
// program folder, path without a drive, drive C:. The program folder must come first, since its
// text is itself a path without a drive and would lose any backslash of its own in the second
// case.
bool hasDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

QString withSlashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString inStateHome(const QString& folder) {
    const QString state = stateHome();
    return state.isEmpty() ? QString() : state + QStringLiteral("/vardelin/") + folder;
}

} // namespace

// The one text serves as written and as native folder. Left empty, it makes inProgramFolder()
// claim no path.
PathMapping::PathMapping(QString driveCFolder, QString programFolder)
    : m_driveC(std::move(driveCFolder))
    , m_program{programFolder, programFolder, true} {}

PathMapping::PathMapping(QString driveCFolder, ProgramFolder programFolder, QString programStore)
    : m_driveC(std::move(driveCFolder))
    , m_program(std::move(programFolder))
    , m_store(std::move(programStore)) {}

PathMapping PathMapping::forThisProgram() {
    return PathMapping(defaultDriveCFolder(), thisProgramFolder(), defaultProgramStore());
}

QString PathMapping::defaultDriveCFolder() {
    return inStateHome(QStringLiteral("drive_c"));
}

QString PathMapping::defaultProgramStore() {
    return inStateHome(QStringLiteral("program"));
}

bool PathMapping::isOnDriveC(const QString& path) const {
    return hasDrive(path) && path.at(0).toLower() == QLatin1Char('c');
}

// The program folder, as the program wrote it, followed by what the program added to it. A
// folder without a name of its own (empty text, when it is not the root folder) still claims
// what the program built from it, so that "\Leasing.log" never becomes "/Leasing.log".
bool PathMapping::inProgramFolder(const QString& path) const {
    const QString& folder = m_program.text;
    if (folder.isEmpty() && m_program.native.isEmpty() && m_program.takesFiles) {
        return false; // a mapping that knows no program folder
    }
    // The folder must end where the match ends: "/home/a" claims "/home/a\x.log" but not
    // "/home/ab\x.log".
    return path.startsWith(folder) &&
           (path.size() == folder.size() || path.at(folder.size()) == QLatin1Char('\\'));
}

QString PathMapping::mapped(const QString& path, bool forWriting) const {
    if (inProgramFolder(path)) {
        const QString rest = withSlashes(path.mid(m_program.text.size()));
        QString real;
        if (!m_program.native.isEmpty()) {
            // The rest brings its own slash, so the root folder adds nothing: "\Leasing.log" gives
            // "/Leasing.log", not "//Leasing.log".
            real = (m_program.native == QStringLiteral("/") ? QString() : m_program.native) + rest;
        }
        if (m_program.takesFiles) {
            return real;
        }
        const QString stored = m_store.isEmpty() ? QString() : m_store + rest;
        // Once a file is in the store its copy there wins, so that the program reads back what it
        // wrote. Without a store, reading falls back to the real file and writing gets the empty
        // path.
        if (forWriting || real.isEmpty() || QFileInfo::exists(stored)) {
            return stored;
        }
        return real;
    }
    if (!hasDrive(path)) {
        return withSlashes(path);
    }
    if (!isOnDriveC(path) || m_driveC.isEmpty()) {
        return {};
    }
    QString rest = withSlashes(path.mid(2));
    // A path such as "C:Leasing.log" is taken from the top of the drive.
    if (!rest.startsWith(QLatin1Char('/'))) {
        rest.prepend(QLatin1Char('/'));
    }
    return m_driveC + rest;
}

QString PathMapping::toNative(const QString& path) const {
    return mapped(path, false);
}

QString PathMapping::toWritable(const QString& path) const {
    return mapped(path, true);
}

QString PathMapping::folderToCreate(const QString& path) const {
    if (inProgramFolder(path)) {
        // A folder that takes files is there already, so nothing needs creating.
        return m_program.takesFiles ? QString() : m_store;
    }
    return isOnDriveC(path) ? m_driveC : QString();
}

} // namespace vardelin
