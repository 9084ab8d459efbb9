#pragma once

#include <QString>

namespace vardelin {

// Maps the program's desktop paths onto this machine: "\" becomes "/", drive C: (any case) is a
// folder of its own, a path without a drive stands as it is. Other drives do not exist here.
class PathMapping {
public:
    explicit PathMapping(QString driveCFolder);
    // The default drive-C folder: $XDG_STATE_HOME/vardelin/drive_c.
    static QString defaultDriveCFolder();

    // Empty when the path names a drive that does not exist here.
    QString toNative(const QString& path) const;
    bool isOnDriveC(const QString& path) const;
    const QString& driveCFolder() const { return m_driveC; }

private:
    QString m_driveC;
};

} // namespace vardelin
