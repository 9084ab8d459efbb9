// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/files.h"

#include <chrono>

namespace vardelin {

// Files at the paths as the program writes them ("c:\Leasing.log", the program folder followed
// by "\Leasing.log"). Where Windows refuses to let a standard user write a file of a protected
// folder (the root of drive C:, "Program Files"), the file lives where Windows' own file
// virtualisation kept such files for older programs: the same path below the user's
// VirtualStore folder, begun as a copy of the protected file where there is one. A file found
// there is the one read and written, so logs that older programs left are continued.
class WindowsFiles : public Files {
public:
    // driveC: the folder that stands for the root folder of drive C: (tests), its subfolders
    // stay where they are; empty: drive C: itself.
    explicit WindowsFiles(QString virtualStore, QString driveC = {},
                          std::chrono::milliseconds lockWait = std::chrono::seconds(1));
    // The user's own VirtualStore folder, below the local application data folder.
    static QString userVirtualStore();

    std::unique_ptr<LockedFile> lockForUpdate(const QString& path) override;
    qint64 length(const QString& path) override;
    QDateTime modificationTime(const QString& path) override;
    // The virtualised file where there is one, else the path as written.
    QString nativePath(const QString& path) const override;

    // The path as written, with the root of drive C: where it stands here; "/" become "\".
    QString written(const QString& path) const;
    // Where the file would be virtualised; empty for a path without a drive.
    QString virtualised(const QString& path) const;

private:
    QString m_virtualStore;
    QString m_driveC;
    std::chrono::milliseconds m_lockWait;
};

} // namespace vardelin
