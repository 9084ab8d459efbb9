// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/appendnote.h"
#include "core/linux/filelock.h"
#include "core/linux/logfolder.h"
#include "core/linux/replacement.h"
#include "core/platform/files.h"

#include <QByteArray>
#include <chrono>
#include <optional>
#include <sys/stat.h>

namespace vardelin {

// A log held for one entry: its folder (LogFolder), the log opened in it and locked (FileLock),
// the note of an append that could be torn (AppendNote) and the new file of a rewrite
// (Replacement). Everything is opened by the constructor and closed by the destructor; nothing
// outlives the entry.
class LinuxLockedFile : public LockedFile {
public:
    LinuxLockedFile(const QString& native, std::chrono::milliseconds lockWait);
    ~LinuxLockedFile() override;
    LinuxLockedFile(const LinuxLockedFile&) = delete;
    LinuxLockedFile& operator=(const LinuxLockedFile&) = delete;

    void recover() override;
    QByteArrayView read(qint64 offset, char* into) override;
    void append(QByteArrayView bytes) override;
    void beginReplacement(qint64 keep) override;
    void writeReplacement(QByteArrayView bytes) override;
    void commitReplacement() override;

private:
    void openAndLock(std::chrono::milliseconds lockWait);
    void giveToFolderOwner();
    void release();
    void refresh();

    LogFolder m_folder;
    FileLock m_lock;
    AppendNote m_note;
    int m_fd = -1;
    struct stat m_stat {};
    bool m_created = false; // and still empty: it goes again unless an entry lands
    std::optional<Replacement> m_new;
};

} // namespace vardelin
