// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/filelock.h"

#include "core/linux/fileerror.h"

#include <fcntl.h>
#include <sys/file.h>

namespace vardelin {

// Locks through fcntl's open-file-description locks until the kernel answers EINVAL, then through
// flock for the rest of the object's life. take makes that switch in m_kind, and letGo reads it to
// release by the same kind of call. takeWithin only repeats take between the caller's pauses.
FileLock::FileLock(QByteArray path)
    : m_path(std::move(path)) {}

bool FileLock::take(int fd) {
    if (m_kind == Kind::Description) {
        // l_start and l_len stay zero: from SEEK_SET that covers the file to its end, however far
        // it grows.
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) {
            return true;
        }
        if (errno == EAGAIN || errno == EACCES) {
            return false;
        }
        if (errno != EINVAL) {
            failFile(errno, m_path);
        }
        m_kind = Kind::Whole; // no such locks here
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno == EWOULDBLOCK) {
        return false;
    }
    failFile(errno, m_path);
}

bool FileLock::takeWithin(int fd, TurnWait& wait) {
    while (!take(fd)) {
        if (!wait.pause()) {
            return false;
        }
    }
    return true;
}

bool FileLock::letGo(int fd) const {
    if (m_kind == Kind::Description) {
        struct flock whole {};
        whole.l_type = F_UNLCK;
        whole.l_whence = SEEK_SET;
        return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
    }
    return ::flock(fd, LOCK_UN) == 0;
}

} // namespace vardelin
