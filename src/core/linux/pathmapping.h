// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

// Maps the program's desktop paths onto this machine: the "\" that the program writes becomes
// "/", drive C: (any case) is a folder of its own, a path without a drive stands as it is. Other
// drives do not exist here. The program folder is written into paths as it is on this machine;
// a "\" in its name is part of that name and stays.
class PathMapping {
public:
    // An empty drive-C folder means that drive C: does not exist here.
    explicit PathMapping(QString driveCFolder, QString programFolder = {});
    // The mapping of this program: the default drive-C folder and the executable's folder.
    static PathMapping forThisProgram();
    // The default drive-C folder: <state home>/vardelin/drive_c, empty without a state home.
    static QString defaultDriveCFolder();

    // Empty when the path names a drive that does not exist here.
    QString toNative(const QString& path) const;
    bool isOnDriveC(const QString& path) const;
    const QString& driveCFolder() const { return m_driveC; }

private:
    QString m_driveC;
    QString m_program;
};

} // namespace vardelin
