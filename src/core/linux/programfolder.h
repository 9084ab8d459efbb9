// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vardelin {

// The folder that holds the running executable, found from the file system's own bytes (the
// link /proc/self/exe), never through a round trip of its name through text.
struct ProgramFolder {
    // The folder as the program writes it into its paths ("<folder>\Leasing.log").
    QString text;
    // The same folder on this machine; empty where its name cannot be had as text (not valid
    // UTF-8), where it is gone, or where there is no name at all.
    QString native;
    // Whether the program keeps its files there: not where the name cannot be had, nor in a
    // system location (a program never writes there, not even as root), nor on a read-only file
    // system, nor where the user may neither write into the folder nor to its log.
    bool takesFiles = false;
};

// The folder of the executable at the given path (the bytes of the link, as the kernel gives
// them). systemLocations: folders that a program never writes to, the install prefix among them.
ProgramFolder programFolderOf(const QByteArray& executable,
                              const QList<QByteArray>& systemLocations);
// The folder of this program.
ProgramFolder thisProgramFolder();
// The path of this program's executable, as the kernel gives it (empty where it cannot).
QByteArray thisExecutable();

} // namespace vardelin
