// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/files.h"

#include <QByteArray>
#include <chrono>

namespace vardelin {

// A regular file held for one check-and-write under a lock of one byte far beyond its end
// (LockFileEx), which Windows drops when the handle closes or the process ends however it ends;
// readers such as the text editor are not kept out. Beside the file it uses one name of its own,
// "<name>.vardelin-new", the replacement while it is built, only while it holds the lock, so
// that one found there when it starts was left by a writer that was stopped.
class WindowsLockedFile : public LockedFile {
public:
    WindowsLockedFile(const QString& native, std::chrono::milliseconds lockWait);
    ~WindowsLockedFile() override;
    WindowsLockedFile(const WindowsLockedFile&) = delete;
    WindowsLockedFile& operator=(const WindowsLockedFile&) = delete;

    void recover() override;
    QByteArrayView read(qint64 offset) override;
    void append(QByteArrayView bytes) override;
    void beginReplacement(qint64 keep) override;
    void writeReplacement(QByteArrayView bytes) override;
    void commitReplacement() override;

    // How much a read() gives at most.
    static constexpr qint64 Piece = 256 * 1024;

private:
    void openAndLock(std::chrono::milliseconds lockWait);
    void release();
    void refresh();
    QString newPath() const { return m_path + QStringLiteral(".vardelin-new"); }

    QString m_path;
    void* m_file = nullptr;
    void* m_new = nullptr;
    qint64 m_newSize = 0;
    qint64 m_size = 0;
    bool m_created = false;
    bool m_written = false;
    QByteArray m_buffer;
};

} // namespace vardelin
