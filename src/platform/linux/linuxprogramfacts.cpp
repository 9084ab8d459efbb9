/*
 * Reports the running program's folder and name as Qt sees them, and a version and title fixed
 * when it is built.
 */
#include "platform/linux/linuxprogramfacts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vardelin {

QString LinuxProgramFacts::directory() const {
    QString dir = QCoreApplication::applicationDirPath();
    // For a program in the root folder "/" becomes an empty text.
    while (dir.endsWith(QLatin1Char('/'))) {
        dir.chop(1);
    }
    return dir;
}

QString LinuxProgramFacts::exeName() const {
    // Only the last suffix goes: "a.b.bin" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

int LinuxProgramFacts::major() const {
    return VARDELIN_VERSION_MAJOR;
}

int LinuxProgramFacts::minor() const {
    return VARDELIN_VERSION_MINOR;
}

int LinuxProgramFacts::revision() const {
    return VARDELIN_VERSION_PATCH;
}

QString LinuxProgramFacts::title() const {
    return QStringLiteral("Vardelin");
}

} // namespace vardelin
