// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxprogramfacts.h"

#include "core/linux/programfolder.h"
#include "core/texts/coretexts.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vardelin {

// Gathers what the program reports about itself: its folder, looked up by the constructor and then
// kept, the executable's name as Qt knows it, and a version and title fixed at build time.
LinuxProgramFacts::LinuxProgramFacts()
    : m_directory(thisProgramFolder().text) {}

QString LinuxProgramFacts::directory() const {
    return m_directory;
}

QString LinuxProgramFacts::exeName() const {
    // Drops only the last suffix: "tool.x86.bin" gives "tool.x86".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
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
