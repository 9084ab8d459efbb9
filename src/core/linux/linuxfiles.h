// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/pathmapping.h"
#include "core/linux/stampbook.h"
#include "core/platform/files.h"

#include <QHash>
#include <chrono>

namespace vardelin {

class LinuxFiles : public Files {
public:
    // A writer waits this long for a file that another writer holds, then gives up: a program
    // that hangs while it holds a log delays a start (and its window) by at most this much.
    // Stamps of the logs as left go to `stampFolder` (none where it is empty).
    explicit LinuxFiles(PathMapping mapping,
                        std::chrono::milliseconds lockWait = std::chrono::seconds(1),
                        const QString& stampFolder = {});
    // The user's own folder for them: beside drive C: in the state folder.
    static QString stampFolderOfThisUser();

    std::unique_ptr<LockedFile> lockForUpdate(const QString& path) override;
    qint64 length(const QString& path) override;
    QDateTime modificationTime(const QString& path) override;
    QString nativePath(const QString& path) const override;
    std::optional<LeftBehind> leftBehind(const QString& path) override;
    void keepLeftBehind(const QString& path, const LeftBehind& left) override;
    void saveLeftBehind() override;

private:
    // The native path of a file about to be written; creates the drive-C folder when needed.
    QString writablePath(const QString& path) const;
    const QByteArray& stampKey(const QString& path);
    PathMapping m_mapping;
    std::chrono::milliseconds m_lockWait;
    StampBook m_stamps;
    QHash<QString, QByteArray> m_stampKeys;
};

} // namespace vardelin
