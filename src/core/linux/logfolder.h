// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <sys/stat.h>
#include <sys/types.h>

namespace vardelin {

// The folder of one log, opened once for one entry, not through a symbolic link as its last
// part: the log and the names beside it are all found in this one folder (openat, fstatat,
// renameat, unlinkat), so that a folder swapped half way cannot send part of the work elsewhere.
// The calls answer as the system does (-1 or false, with errno); the folder goes with the object.
class LogFolder {
public:
    // Throws RuntimeError where the folder cannot be opened, or the path names no file in it.
    explicit LogFolder(const QByteArray& path);
    ~LogFolder();
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    // The log's path, as given, and its name in the folder.
    const QByteArray& path() const { return m_path; }
    const QByteArray& name() const { return m_name; }

    // A descriptor of the name in the folder (close-on-exec); -1 with errno.
    int open(const QByteArray& name, int flags, mode_t mode = 0) const;
    // The name's own status, a symbolic link as itself.
    bool status(const QByteArray& name, struct stat& st) const;
    // The folder's own status.
    bool status(struct stat& st) const;
    bool rename(const QByteArray& from, const QByteArray& to) const;
    // True where the name is gone, also where it was gone before.
    bool remove(const QByteArray& name) const;
    // Puts the folder's names on the disk, so that a rename outlasts a power cut. False where
    // the folder cannot be read (a folder that lets its user in but not list it) or synced.
    bool sync() const;

private:
    QByteArray m_path;
    QByteArray m_name;
    int m_fd = -1;
};

} // namespace vardelin
