// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxlockedfile.h"

#include "core/linux/fileerror.h"
#include "core/platform/runtimeerror.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace vardelin {

namespace {

qint64 pageSize() {
    static const qint64 page = sysconf(_SC_PAGESIZE);
    return page;
}

// Whether the bytes written at this offset span two pages of the page cache: the kernel copies a
// write page by page and gives up between two pages when the process is being killed, so only
// such a write can be torn.
bool spansPages(qint64 at, qint64 length) {
    return at / pageSize() != (at + length - 1) / pageSize();
}

} // namespace

LinuxLockedFile::LinuxLockedFile(const QString& native, std::chrono::milliseconds lockWait)
    : m_folder(QFile::encodeName(native))
    , m_lock(m_folder.path())
    , m_note(m_folder) {
    try {
        openAndLock(lockWait);
    } catch (const RuntimeError&) {
        release();
        throw;
    }
}

LinuxLockedFile::~LinuxLockedFile() {
    m_new.reset();
    release();
}

void LinuxLockedFile::release() {
    if (m_fd < 0) {
        return;
    }
    if (m_created) {
        // Nothing could be added to the file this writer created: it goes again, if the name
        // still stands for it.
        struct stat now {};
        struct stat named {};
        if (::fstat(m_fd, &now) == 0 && now.st_size == 0 &&
            m_folder.status(m_folder.name(), named) && sameFile(now, named)) {
            m_folder.remove(m_folder.name());
        }
    }
    // The lock goes with the descriptor.
    ::close(m_fd);
    m_fd = -1;
}

void LinuxLockedFile::openAndLock(std::chrono::milliseconds lockWait) {
    TurnWait wait(lockWait);
    const auto waitOrGiveUp = [&] {
        if (!wait.pause()) {
            throw RuntimeError(
                PermissionDenied,
                QFile::decodeName(m_folder.path()) +
                    QStringLiteral(": held by another writer for %1 ms").arg(lockWait.count()));
        }
    };
    const QByteArray& name = m_folder.name();
    // Never through a symbolic link, never blocking on a device or a pipe by that name; appending
    // so that a file the system lets only grow (chattr +a) takes entries.
    constexpr int Flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    for (;;) {
        bool created = false;
        m_fd = m_folder.open(name, Flags);
        if (m_fd < 0 && errno == ENOENT) {
            m_fd = m_folder.open(name, Flags | O_CREAT | O_EXCL, 0666);
            if (m_fd < 0 && errno == EEXIST) { // another writer created it just now
                waitOrGiveUp();
                continue;
            }
            created = m_fd >= 0;
        }
        if (m_fd < 0) {
            failFile(errno, m_folder.path());
        }
        if (!m_lock.takeWithin(m_fd, wait)) {
            waitOrGiveUp(); // the time is up: throws
        }
        refresh(); // as it stands now that no other writer can change it
        if (!S_ISREG(m_stat.st_mode)) {
            failFile(S_ISDIR(m_stat.st_mode) ? EISDIR : EPERM, m_folder.path());
        }
        // The writer that held the lock may have put a new file in this one's place: the name
        // must still lead to the file held, whatever other names that file has.
        struct stat named {};
        const bool found = m_folder.status(name, named);
        if (found && sameFile(named, m_stat)) {
            m_created = created && m_stat.st_size == 0;
            break;
        }
        if (!found && errno != ENOENT) {
            failFile(errno, m_folder.path());
        }
        ::close(m_fd);
        m_fd = -1;
        waitOrGiveUp();
    }
    if (m_created) {
        giveToFolderOwner();
    }
}

// A log that root creates in another user's folder belongs to that user, who writes the later
// entries.
void LinuxLockedFile::giveToFolderOwner() {
    if (::geteuid() != 0) {
        return;
    }
    struct stat folder {};
    if (!m_folder.status(folder)) {
        failFile(errno, m_folder.path());
    }
    if (folder.st_uid == 0) {
        return;
    }
    if (::fchown(m_fd, folder.st_uid, folder.st_gid) != 0) {
        failFile(errno, m_folder.path());
    }
    refresh();
}

void LinuxLockedFile::refresh() {
    if (::fstat(m_fd, &m_stat) != 0) {
        failFile(errno, m_folder.path());
    }
}

void LinuxLockedFile::recover() {
    Replacement::removeLeftover(m_folder);
    if (m_note.follow(m_fd, m_stat)) {
        refresh();
    }
}

QByteArrayView LinuxLockedFile::read(qint64 offset, char* into) {
    const qint64 want = std::min<qint64>(Piece, m_stat.st_size - offset);
    if (want <= 0) {
        return {};
    }
    if (offset == 0 && m_stat.st_size > 4 * Piece) {
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL); // a larger read-ahead
    }
    qint64 got = 0;
    while (got < want) {
        const ssize_t n =
            retried([&] { return ::pread(m_fd, into + got, want - got, offset + got); });
        if (n < 0) {
            failFile(errno, m_folder.path());
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return QByteArrayView(into, got);
}

void LinuxLockedFile::append(QByteArrayView bytes) {
    const qint64 at = m_stat.st_size;
    const qint64 length = bytes.size();
    if (length == 0) {
        return;
    }
    // Bytes that stay within the block of the last byte need no new space; others have it
    // reserved, so that a full disk refuses them before the first byte.
    const qint64 block = std::max<qint64>(m_stat.st_blksize, 512);
    const bool inLastBlock = at > 0 && (at - 1) / block == (at + length - 1) / block &&
                             qint64(m_stat.st_blocks) * 512 >= at;
    bool reserved = inLastBlock;
    if (!reserved) {
        reserved = retried([&] { return ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, at, length); }) == 0;
        if (!reserved && errno != EOPNOTSUPP && errno != ENOSYS) {
            failFile(errno, m_folder.path());
        }
    }
    const bool noted = spansPages(at, length) && m_note.leave(m_stat, bytes);
    // One write: a reader never sees part of an entry that is then taken back. The file is open
    // for appending, so the bytes go to its end, which is `at` while the lock is held.
    const ssize_t n = retried([&] { return ::pwrite(m_fd, bytes.data(), length, at); });
    if (n != length) {
        // Only where nothing could be reserved, or beyond a file size limit.
        const int error = n < 0 ? errno : reserved ? EIO : ENOSPC;
        const bool cutBack = n <= 0 || retried([&] { return ::ftruncate(m_fd, at); }) == 0;
        if (cutBack) {
            if (noted) {
                m_note.remove();
            }
        } else if (!noted) {
            // A part that cannot be taken back now gets its note, so that the next entry takes
            // it back.
            m_note.leave(m_stat, bytes);
        }
        failFile(error, m_folder.path());
    }
    if (noted) {
        // Left behind, it is harmless: the next entry finds its entry whole and removes it.
        m_note.remove();
    }
    m_created = false;
}

void LinuxLockedFile::beginReplacement(qint64 keep) {
    m_new.emplace(m_folder, m_lock, m_fd, m_stat, keep);
}

void LinuxLockedFile::writeReplacement(QByteArrayView bytes) {
    m_new->write(bytes);
}

void LinuxLockedFile::commitReplacement() {
    const int fd = m_new->commit();
    m_new.reset();
    // The old file's lock goes with it; the new file's is held until the end.
    ::close(m_fd);
    m_fd = fd;
    m_created = false;
}

} // namespace vardelin
