// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/replacement.h"

#include "core/linux/fileerror.h"
#include "core/linux/keptattributes.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vardelin {

namespace {

qint64 pageSize() {
    static const qint64 page = sysconf(_SC_PAGESIZE);
    return page;
}

} // namespace

QByteArray Replacement::nameIn(const LogFolder& folder) {
    return folder.name() + ".vardelin-new";
}

void Replacement::removeLeftover(const LogFolder& folder) {
    folder.remove(nameIn(folder));
}

Replacement::Replacement(const LogFolder& folder, FileLock& lock, int log,
                         const struct stat& logStat, qint64 keep)
    : m_folder(folder)
    , m_name(nameIn(folder))
    // A file with holes keeps them, so only its data needs room, which the copy itself finds.
    , m_sparse(qint64(logStat.st_blocks) * 512 < qint64(logStat.st_size)) {
    // A file that may only grow cannot be replaced; trying would leave a copy beside it.
    if (mayOnlyGrow(log)) {
        failFile(EPERM, folder.path());
    }
    constexpr int Flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    m_fd = folder.open(m_name, Flags, 0600);
    if (m_fd < 0 && errno == EEXIST) {
        folder.remove(m_name);
        m_fd = folder.open(m_name, Flags, 0600);
    }
    if (m_fd < 0) {
        failFile(errno, folder.path());
    }
    try {
        if (!lock.take(m_fd)) {
            failFile(EWOULDBLOCK, folder.path());
        }
        keepAttributes(log, logStat, m_fd, folder.path());
        // The new content is longer than the old: at least that much must fit, which a full disk
        // refuses before the first byte.
        if (!m_sparse && retried([&] {
                             return ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, logStat.st_size + 2);
                         }) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS) {
            failFile(errno, folder.path());
        }
        copyKept(log, keep);
    } catch (...) {
        m_folder.remove(m_name);
        ::close(m_fd);
        throw;
    }
}

Replacement::~Replacement() {
    if (m_fd >= 0) {
        m_folder.remove(m_name);
        ::close(m_fd);
    }
}

// The unchanged start, copied extent by extent.
void Replacement::copyKept(int log, qint64 keep) {
    for (qint64 at = 0; at < keep;) {
        qint64 data = at;
        qint64 hole = keep;
        if (m_sparse) {
            data = ::lseek(log, at, SEEK_DATA);
            if (data < 0 && errno == ENXIO) {
                data = keep; // only a hole from here
            } else if (data < 0) {
                failFile(errno, m_folder.path());
            }
            data = std::min(data, keep);
            hole = data < keep ? ::lseek(log, data, SEEK_HOLE) : keep;
            if (hole < 0) {
                failFile(errno, m_folder.path());
            }
            hole = std::min(hole, keep);
        }
        copyRange(log, data, hole);
        at = hole;
    }
    m_size = keep;
}

void Replacement::copyRange(int log, qint64 from, qint64 to) {
    loff_t in = from;
    loff_t out = from;
    while (in < to) {
        const ssize_t n =
            retried([&] { return ::copy_file_range(log, &in, m_fd, &out, size_t(to - in), 0); });
        if (n > 0) {
            continue;
        }
        if (n == 0 ||
            (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) {
            failFile(n == 0 ? EIO : errno, m_folder.path());
        }
        // Not between these files: through this process.
        QByteArray piece(64 * 1024, Qt::Uninitialized);
        for (qint64 at = in; at < to;) {
            const ssize_t got = retried([&] {
                return ::pread(log, piece.data(), size_t(std::min<qint64>(piece.size(), to - at)),
                               at);
            });
            if (got <= 0) {
                failFile(got < 0 ? errno : EIO, m_folder.path());
            }
            writeAt(piece.constData(), got, at);
            at += got;
        }
        return;
    }
}

void Replacement::writeAt(const char* bytes, qint64 length, qint64 at) {
    for (qint64 done = 0; done < length;) {
        const ssize_t n =
            retried([&] { return ::pwrite(m_fd, bytes + done, length - done, at + done); });
        if (n <= 0) {
            failFile(n < 0 ? errno : ENOSPC, m_folder.path());
        }
        done += n;
    }
}

void Replacement::write(QByteArrayView bytes) {
    const char* data = bytes.data();
    const qint64 length = bytes.size();
    if (!m_sparse) {
        writeAt(data, length, m_size);
        m_size += length;
        return;
    }
    // Zeros, the holes of the old file as it is read, are left out page by page, so that they
    // stay holes; the bytes between them go out in one write each.
    const qint64 page = pageSize();
    const auto pageEnd = [&](qint64 at) {
        return std::min(length, at + page - (m_size + at) % page);
    };
    const auto zeros = [&](qint64 at) {
        const qint64 end = pageEnd(at);
        return data[at] == 0 && std::memcmp(data + at, data + at + 1, end - at - 1) == 0;
    };
    for (qint64 at = 0; at < length;) {
        if (zeros(at)) {
            at = pageEnd(at);
            continue;
        }
        qint64 end = pageEnd(at);
        while (end < length && !zeros(end)) {
            end = pageEnd(end);
        }
        writeAt(data + at, end - at, m_size + at);
        at = end;
    }
    m_size += length;
}

int Replacement::commit() {
    struct stat fresh {};
    // The new bytes are on the disk before the name is: a power cut leaves the old log or the
    // whole new one, never a name for bytes not yet written.
    if (::fstat(m_fd, &fresh) != 0 ||
        (fresh.st_size < m_size && ::ftruncate(m_fd, m_size) != 0) || // a hole at the end
        ::fdatasync(m_fd) != 0 || !m_folder.rename(m_name, m_folder.name())) {
        failFile(errno, m_folder.path());
    }
    // The entry is in place; a folder that cannot be synced leaves it to the system's own
    // write-back, like any other file's new name.
    m_folder.sync();
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

} // namespace vardelin
