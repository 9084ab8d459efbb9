// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/programfolder.h"

#include <QString>

namespace vardelin {

// Maps the program's desktop paths onto this machine: the "\" that the program writes becomes
// "/", drive C: (any case) is a folder of its own, a path without a drive stands as it is. Other
// drives do not exist here. The program folder is written into paths as it is on this machine;
// a "\" in its name is part of that name and stays.
//
// A program folder that cannot take the program's files (see ProgramFolder) has a store of the
// user's own instead, the way the old desktop kept the writes of old programs to protected
// folders: every file written there goes into the store, and a file is read from the store
// where it is there, else from the program folder (the executable itself, for one).
class PathMapping {
public:
    // An empty drive-C folder means that drive C: does not exist here. The program folder takes
    // its files.
    explicit PathMapping(QString driveCFolder, QString programFolder = {});
    // An empty store means that a program folder which cannot take files has none: what would be
    // written there is lost.
    PathMapping(QString driveCFolder, ProgramFolder programFolder, QString programStore);
    // The mapping of this program: the default drive-C folder, the executable's folder and the
    // default store.
    static PathMapping forThisProgram();
    // The default drive-C folder: <state home>/vardelin/drive_c, empty without a state home.
    static QString defaultDriveCFolder();
    // The default store of the program folder: <state home>/vardelin/program, beside drive C.
    static QString defaultProgramStore();

    // Where the path is read. Empty when the path names a drive that does not exist here.
    QString toNative(const QString& path) const;
    // Where the path is written: as toNative, but the store for the program folder where that
    // cannot take files. Empty where it cannot be written at all.
    QString toWritable(const QString& path) const;
    bool isOnDriveC(const QString& path) const;
    const QString& driveCFolder() const { return m_driveC; }
    // The folder that toWritable may need created: drive C: or the store.
    QString folderToCreate(const QString& path) const;

private:
    bool inProgramFolder(const QString& path) const;
    QString mapped(const QString& path, bool forWriting) const;

    QString m_driveC;
    ProgramFolder m_program;
    QString m_store;
};

} // namespace vardelin
