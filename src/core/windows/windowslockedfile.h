// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/files.h"
#include "core/windows/filelock.h"
#include "core/windows/logfolder.h"
#include "core/windows/replacement.h"

#include <QByteArray>
#include <chrono>
#include <optional>

namespace vardelin {

// A log held for one entry, from the same pieces as on Linux: its folder (LogFolder), the
// writers' turn (FileLock, taken before the log is opened), and the new file of a rewrite
// (Replacement). Everything is opened by the constructor and closed by the destructor; nothing
// outlives the entry. Readers such as the text editor are not kept out.
class WindowsLockedFile : public LockedFile {
public:
    WindowsLockedFile(const QString& native, std::chrono::milliseconds lockWait);
    ~WindowsLockedFile() override;
    WindowsLockedFile(const WindowsLockedFile&) = delete;
    WindowsLockedFile& operator=(const WindowsLockedFile&) = delete;

    void recover() override;
    QByteArrayView read(qint64 offset, char* into) override;
    void append(QByteArrayView bytes) override;
    void beginReplacement(qint64 keep) override;
    void writeReplacement(QByteArrayView bytes) override;
    void commitReplacement() override;

private:
    void open(std::chrono::milliseconds lockWait);
    void release();
    void refresh();

    LogFolder m_folder;
    FileLock m_lock;
    void* m_file = nullptr;
    qint64 m_size = 0;
    bool m_created = false; // and still empty: it goes again unless an entry lands
    std::optional<Replacement> m_new;
};

} // namespace vardelin
