// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxprogramfacts.h"

#include "core/version.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vardelin {

QString LinuxProgramFacts::directory() const {
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.endsWith(QLatin1Char('/'))) {
        dir.chop(1);
    }
    return dir;
}

QString LinuxProgramFacts::exeName() const {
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
    return QStringLiteral("Vardelin");
}

} // namespace vardelin
