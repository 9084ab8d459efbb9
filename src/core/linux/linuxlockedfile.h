// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/files.h"

#include <QByteArray>
#include <chrono>
#include <memory>
#include <sys/stat.h>

namespace vardelin {

// A regular file held under an exclusive advisory lock (an open-file-description lock, or flock
// where there are none), which the kernel drops when the process ends however it ends. The folder
// is opened once and every name is looked up in that one folder, so that a folder swapped under
// the writer cannot send a part of the work elsewhere. Next to the file it uses two names of its
// own, each only while it holds the lock, so that whatever it finds under them when it starts was
// left by a writer that was stopped:
// - "<name>.vardelin-new", the replacement while it is built;
// - "<name>.vardelin-adding", a note of an append that the kernel could tear (see append()).
// Let go after an entry, it keeps both handles without the lock, for this process's next entry.
class LinuxLockedFile : public LockedFile {
public:
    LinuxLockedFile(const QString& native, std::chrono::milliseconds lockWait);
    ~LinuxLockedFile() override;
    LinuxLockedFile(const LinuxLockedFile&) = delete;
    LinuxLockedFile& operator=(const LinuxLockedFile&) = delete;

    FileStamp stamp() const override;
    void recover() override;
    QByteArrayView read(qint64 offset) override;
    void append(QByteArrayView bytes) override;
    void beginReplacement(qint64 keep) override;
    void writeReplacement(QByteArrayView bytes) override;
    void commitReplacement() override;
    bool isAsLeft(const LeftBehind& left) override;
    bool letGo() override;
    bool holdAgain() override;

    // How much a read() gives at most: a whole number of pages.
    static constexpr qint64 Piece = 256 * 1024;

private:
    enum class LockKind { Description, Whole };
    void openFolder();
    void openAndLock(std::chrono::milliseconds lockWait);
    void giveToFolderOwner();
    void release();
    bool tryLock(int fd);
    bool unlock(int fd) const;
    void confirmFolder();
    void refresh();
    bool appendOnly() const;
    bool noteAppend(QByteArrayView bytes);
    void takeBackTornAppend();
    bool trusted(const struct stat& st) const;
    bool removeName(const QByteArray& name) const;
    void takeOverOwnerAndMode();
    void copyKept(qint64 keep);
    void copyRange(qint64 from, qint64 to);
    void writeNew(const char* bytes, qint64 length, qint64 at);
    char* buffer();

    QByteArray m_path;
    QByteArray m_folder;
    QByteArray m_name;
    QByteArray m_newName;
    QByteArray m_noteName;
    int m_dir = -1;
    int m_fd = -1;
    int m_new = -1;
    qint64 m_newSize = 0;
    LockKind m_lock = LockKind::Description;
    struct stat m_stat {};
    bool m_folderUnconfirmed = false; // held again: the path was checked, not its folder
    bool m_created = false;
    bool m_locked = false;
    bool m_written = false;
    bool m_sparse = false; // the file has holes, which its replacement keeps
    // Piece bytes, page-aligned: the kernel copies into an aligned buffer fastest.
    std::unique_ptr<char, void (*)(void*)> m_buffer{nullptr, nullptr};
};

} // namespace vardelin
