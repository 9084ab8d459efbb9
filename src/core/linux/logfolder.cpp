// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/logfolder.h"

#include "core/linux/fileerror.h"

#include <fcntl.h>
#include <unistd.h>

namespace vardelin {

LogFolder::LogFolder(const QByteArray& path)
    : m_path(path) {
    const qsizetype slash = path.lastIndexOf('/');
    m_name = path.mid(slash + 1);
    if (m_name.isEmpty() || m_name == "." || m_name == "..") {
        failFile(EISDIR, path);
    }
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.left(slash);
    // Not through a symbolic link as its last part: a link swapped between two folders would
    // otherwise let one writer's entry land in the other folder's log.
    m_fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        failFile(errno, path);
    }
}

LogFolder::~LogFolder() {
    ::close(m_fd);
}

int LogFolder::open(const QByteArray& name, int flags, mode_t mode) const {
    return retried([&] { return ::openat(m_fd, name.constData(), flags | O_CLOEXEC, mode); });
}

bool LogFolder::status(const QByteArray& name, struct stat& st) const {
    return ::fstatat(m_fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool LogFolder::status(struct stat& st) const {
    return ::fstat(m_fd, &st) == 0;
}

bool LogFolder::rename(const QByteArray& from, const QByteArray& to) const {
    return ::renameat(m_fd, from.constData(), m_fd, to.constData()) == 0;
}

bool LogFolder::remove(const QByteArray& name) const {
    return ::unlinkat(m_fd, name.constData(), 0) == 0 || errno == ENOENT;
}

bool LogFolder::sync() const {
    // A descriptor opened only for its path cannot be synced.
    const int readable = open(".", O_RDONLY | O_DIRECTORY);
    if (readable < 0) {
        return false;
    }
    const bool synced = ::fsync(readable) == 0;
    ::close(readable);
    return synced;
}

} // namespace vardelin
