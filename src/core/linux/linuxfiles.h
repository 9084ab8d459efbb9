// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/pathmapping.h"
#include "core/platform/files.h"

#include <chrono>

namespace vardelin {

class LinuxFiles : public Files {
public:
    // A writer waits this long for a file that another writer holds, then gives up: a program
    // that hangs while it holds a log delays a start (and its window) by at most this much.
    explicit LinuxFiles(PathMapping mapping,
                        std::chrono::milliseconds lockWait = std::chrono::seconds(1));

    std::unique_ptr<LockedFile> lockForUpdate(const QString& path) override;
    qint64 length(const QString& path) override;
    QDateTime modificationTime(const QString& path) override;
    QString nativePath(const QString& path) const override;

private:
    // The native path of a file about to be written; creates the drive-C folder when needed.
    QString writablePath(const QString& path) const;
    PathMapping m_mapping;
    std::chrono::milliseconds m_lockWait;
};

} // namespace vardelin
