// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxprogramfacts.h"

#include "core/linux/programfolder.h"
#include "core/texts/coretexts.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace vardelin {

namespace {

// The executable's name less its last extension, from the bytes of the link /proc/self/exe: Qt
// 6.8 gives no application file path at all where a folder above it has a name that is not
// UTF-8.
QString thisExeName() {
    const QByteArray executable = thisExecutable();
    const QString path = executable.isEmpty()
                             ? QCoreApplication::applicationFilePath()
                             : QFile::decodeName(executable.mid(executable.lastIndexOf('/') + 1));
    return QFileInfo(path).completeBaseName();
}

} // namespace

LinuxProgramFacts::LinuxProgramFacts()
    : m_directory(thisProgramFolder().text)
    , m_exeName(thisExeName()) {}

QString LinuxProgramFacts::directory() const {
    return m_directory;
}

QString LinuxProgramFacts::exeName() const {
    return m_exeName;
}

int LinuxProgramFacts::major() const {
    return version::major;
}

int LinuxProgramFacts::minor() const {
    return version::minor;
}

int LinuxProgramFacts::revision() const {
    return version::patch;
}

QString LinuxProgramFacts::title() const {
    return texts::ProgramName;
}

} // namespace vardelin
