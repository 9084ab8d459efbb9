// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxlockedfile.h"

#include "core/platform/runtimeerror.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>

namespace vardelin {

namespace {

using namespace std::chrono_literals;

// The system's reason in the desktop's numbers; the entry that needed the file is lost.
[[noreturn]] void fail(int error, const QByteArray& path) {
    int number = DeviceIoError;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        number = PathNotFound;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP: // the name is a symbolic link
    case ETXTBSY:
    case EWOULDBLOCK: // held by another writer for too long
        number = PermissionDenied;
        break;
    case EISDIR:
        number = PathFileAccessError;
        break;
    case ENOSPC:
    case EDQUOT:
        number = DiskFull;
        break;
    default:
        break;
    }
    throw RuntimeError(number, QFile::decodeName(path), error);
}

template <typename Call> auto retried(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the bytes written at this offset span two pages of the page cache: the kernel copies a
// write page by page and gives up between two pages when the process is being killed, so only
// such a write can be torn.
bool spansPages(qint64 at, qint64 length) {
    static const qint64 page = sysconf(_SC_PAGESIZE);
    return at / page != (at + length - 1) / page;
}

// Reserves the space of the bytes about to be written at `at`, so that a full disk refuses them
// before the first byte. False where the file system cannot reserve.
bool reserve(int fd, qint64 at, qint64 length, const QByteArray& path) {
    if (retried([&] { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, at, length); }) == 0) {
        return true;
    }
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
        return false;
    }
    fail(errno, path);
}

constexpr QByteArrayView NoteMark = "vardelin-adding ";
// A note holds the entry it announces; anything much larger is no note of ours.
constexpr qint64 LargestNote = 16 * 1024 * 1024;

} // namespace

LinuxLockedFile::LinuxLockedFile(const QString& native, std::chrono::milliseconds lockWait)
    : m_path(QFile::encodeName(native)) {
    try {
        openAndLock(lockWait);
    } catch (const RuntimeError&) {
        release();
        throw;
    }
}

LinuxLockedFile::~LinuxLockedFile() {
    release();
}

void LinuxLockedFile::release() {
    if (m_new >= 0) {
        removeName(newName());
        ::close(m_new);
    }
    if (m_created && m_locked && !m_written) {
        // Nothing could be added to the file this writer created: it goes again.
        struct stat now {};
        struct stat named {};
        if (::fstat(m_fd, &now) == 0 && now.st_size == 0 &&
            ::fstatat(AT_FDCWD, m_path.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(now, named)) {
            ::unlink(m_path.constData());
        }
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (m_dir >= 0) {
        ::close(m_dir);
    }
}

void LinuxLockedFile::openAndLock(std::chrono::milliseconds lockWait) {
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    auto pause = std::chrono::microseconds(500);
    const auto waitOrGiveUp = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            fail(EWOULDBLOCK, m_path);
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min<std::chrono::microseconds>(pause * 2, 20ms);
    };
    // Never through a symbolic link, never blocking on a device or a pipe by that name.
    constexpr int Flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (;;) {
        m_created = false;
        m_fd = ::open(m_path.constData(), Flags);
        if (m_fd < 0 && errno == ENOENT) {
            m_fd = ::open(m_path.constData(), Flags | O_CREAT | O_EXCL, 0666);
            if (m_fd < 0 && errno == EEXIST) { // another writer created it just now
                waitOrGiveUp();
                continue;
            }
            m_created = m_fd >= 0;
        }
        if (m_fd < 0) {
            fail(errno, m_path);
        }
        while (!tryLock(m_fd)) {
            waitOrGiveUp();
        }
        m_locked = true;
        refresh(); // as it stands now that no other writer can change it
        if (!S_ISREG(m_stat.st_mode)) {
            fail(S_ISDIR(m_stat.st_mode) ? EISDIR : EPERM, m_path);
        }
        // The writer that held the lock may have put a new file in this one's place, which leaves
        // this one without a name; only where it has several names must the path tell.
        struct stat named {};
        if (m_stat.st_nlink == 1 ||
            (m_stat.st_nlink > 1 &&
             ::fstatat(AT_FDCWD, m_path.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
             sameFile(named, m_stat))) {
            return;
        }
        ::close(m_fd);
        m_fd = -1;
        m_locked = false;
        waitOrGiveUp();
    }
}

bool LinuxLockedFile::tryLock(int fd) {
    if (m_lock == LockKind::Description) {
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
            fail(errno, m_path);
        }
        m_lock = LockKind::Whole; // no such locks here
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno == EWOULDBLOCK) {
        return false;
    }
    fail(errno, m_path);
}

void LinuxLockedFile::refresh() {
    if (::fstat(m_fd, &m_stat) != 0) {
        fail(errno, m_path);
    }
}

int LinuxLockedFile::directory() {
    if (m_dir < 0) {
        const qsizetype slash = m_path.lastIndexOf('/');
        const QByteArray folder = slash < 0    ? QByteArray(".")
                                  : slash == 0 ? QByteArray("/")
                                               : m_path.left(slash);
        m_dir = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    return m_dir;
}

QByteArray LinuxLockedFile::name() const {
    return m_path.mid(m_path.lastIndexOf('/') + 1);
}

QByteArray LinuxLockedFile::newName() const {
    return name() + ".vardelin-new";
}

QByteArray LinuxLockedFile::noteName() const {
    return name() + ".vardelin-adding";
}

void LinuxLockedFile::removeName(const QByteArray& name) {
    if (directory() >= 0) {
        ::unlinkat(m_dir, name.constData(), 0);
    }
}

FileStamp LinuxLockedFile::stamp() const {
    FileStamp stamp;
    stamp.device = m_stat.st_dev;
    stamp.inode = m_stat.st_ino;
    stamp.links = m_stat.st_nlink;
    stamp.size = m_stat.st_size;
    stamp.modifiedSeconds = m_stat.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = m_stat.st_mtim.tv_nsec;
    stamp.changedSeconds = m_stat.st_ctim.tv_sec;
    stamp.changedNanoseconds = m_stat.st_ctim.tv_nsec;
    return stamp;
}

void LinuxLockedFile::recover() {
    // Only a writer holding the lock builds a replacement, so one found now is a stopped one's.
    removeName(newName());
    takeBackTornAppend();
}

QByteArrayView LinuxLockedFile::read(qint64 offset) {
    const qint64 want = std::min<qint64>(Piece, m_stat.st_size - offset);
    if (want <= 0) {
        return {};
    }
    if (m_buffer.size() < want) {
        m_buffer.resize(want);
    }
    if (offset == 0 && m_stat.st_size > 4 * Piece) {
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL); // a larger read-ahead
    }
    qint64 got = 0;
    while (got < want) {
        const ssize_t n =
            retried([&] { return ::pread(m_fd, m_buffer.data() + got, want - got, offset + got); });
        if (n < 0) {
            fail(errno, m_path);
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return QByteArrayView(m_buffer.constData(), got);
}

void LinuxLockedFile::append(QByteArrayView bytes) {
    const qint64 at = m_stat.st_size;
    const qint64 length = bytes.size();
    if (length == 0) {
        return;
    }
    // Bytes that stay within the block of the last byte need no new space.
    const qint64 block = std::max<qint64>(m_stat.st_blksize, 512);
    const bool inLastBlock = at > 0 && (at - 1) / block == (at + length - 1) / block &&
                             qint64(m_stat.st_blocks) * 512 >= at;
    const bool reserved = inLastBlock || reserve(m_fd, at, length, m_path);
    const bool noted = spansPages(at, length) && noteAppend(bytes);
    // One write: a reader never sees part of an entry that is then taken back.
    const ssize_t n = retried([&] { return ::pwrite(m_fd, bytes.data(), length, at); });
    if (n != length) {
        // Only where nothing could be reserved, or beyond a file size limit.
        const int error = n < 0 ? errno : reserved ? EIO : ENOSPC;
        retried([&] { return ::ftruncate(m_fd, at); });
        if (noted) {
            removeName(noteName());
        }
        fail(error, m_path);
    }
    if (noted) {
        removeName(noteName());
    }
    m_written = true;
    refresh();
}

// Before a write that could be torn, a note beside the file tells the next writer where the file
// ended and what was to follow, so that it can take back a part of it. The file is marked as
// changed first: while such a note exists, no writer may take the file for untouched.
bool LinuxLockedFile::noteAppend(QByteArrayView bytes) {
    if (bytes.size() > LargestNote / 2 || ::futimens(m_fd, nullptr) != 0 || directory() < 0) {
        return false;
    }
    const int note = ::openat(m_dir, noteName().constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (note < 0) {
        if (errno == ENOSPC || errno == EDQUOT) {
            fail(errno, m_path); // the disk is full: the entry would not fit either
        }
        return false; // a folder that is not writable: the write goes out unguarded
    }
    const QByteArray head = NoteMark.toByteArray() + QByteArray::number(quint64(m_stat.st_dev)) +
                            ' ' + QByteArray::number(quint64(m_stat.st_ino)) + ' ' +
                            QByteArray::number(qint64(m_stat.st_size)) + ' ' +
                            QByteArray::number(bytes.size()) + '\n';
    iovec parts[2] = {{const_cast<char*>(head.constData()), size_t(head.size())},
                      {const_cast<char*>(bytes.data()), size_t(bytes.size())}};
    const ssize_t n = retried([&] { return ::writev(note, parts, 2); });
    const int error = n < 0 ? errno : ENOSPC;
    ::close(note);
    if (n != head.size() + bytes.size()) {
        removeName(noteName());
        if (error == ENOSPC || error == EDQUOT) {
            fail(error, m_path);
        }
        return false;
    }
    return true;
}

void LinuxLockedFile::takeBackTornAppend() {
    if (directory() < 0) {
        return;
    }
    const int note =
        ::openat(m_dir, noteName().constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (note < 0) {
        if (errno != ENOENT) {
            removeName(noteName()); // a link or the like under that name: no note of ours
        }
        return;
    }
    QByteArray content;
    struct stat noteStat {};
    if (::fstat(note, &noteStat) == 0 && S_ISREG(noteStat.st_mode) &&
        noteStat.st_size <= LargestNote) {
        content.resize(noteStat.st_size);
        const ssize_t n = retried([&] { return ::pread(note, content.data(), content.size(), 0); });
        content.resize(std::max<ssize_t>(n, 0));
    }
    ::close(note);
    const qsizetype headEnd = content.indexOf('\n');
    const QList<QByteArray> fields =
        content.startsWith(NoteMark) && headEnd > 0
            ? content.mid(NoteMark.size(), headEnd - NoteMark.size()).split(' ')
            : QList<QByteArray>();
    if (fields.size() == 4) {
        const QByteArrayView entry = QByteArrayView(content).sliced(headEnd + 1);
        const quint64 device = fields[0].toULongLong();
        const quint64 inode = fields[1].toULongLong();
        const qint64 at = fields[2].toLongLong();
        const qint64 length = fields[3].toLongLong();
        const qint64 size = m_stat.st_size;
        // Whole note, this file, and the file ends part way into the announced bytes.
        if (entry.size() == length && device == m_stat.st_dev && inode == m_stat.st_ino &&
            at >= 0 && size > at && size < at + length) {
            QByteArray added(size - at, Qt::Uninitialized);
            const ssize_t n =
                retried([&] { return ::pread(m_fd, added.data(), added.size(), at); });
            if (n == added.size() && entry.startsWith(added)) {
                if (retried([&] { return ::ftruncate(m_fd, at); }) != 0) {
                    fail(errno, m_path);
                }
                refresh();
            }
        }
    }
    removeName(noteName());
}

void LinuxLockedFile::beginReplacement(qint64 keep) {
    if (directory() < 0) {
        fail(errno, m_path);
    }
    constexpr int Flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    m_new = ::openat(m_dir, newName().constData(), Flags, 0600);
    if (m_new < 0 && errno == EEXIST) {
        removeName(newName());
        m_new = ::openat(m_dir, newName().constData(), Flags, 0600);
    }
    if (m_new < 0) {
        fail(errno, m_path);
    }
    // Held from the start, so that a writer that opens it once it has the log's name waits.
    if (!tryLock(m_new)) {
        fail(EWOULDBLOCK, m_path);
    }
    // The log's owner, group and permissions, or no replacement: a copy owned by someone else
    // could lock its owner out.
    struct stat fresh {};
    if (::fstat(m_new, &fresh) != 0) {
        fail(errno, m_path);
    }
    if ((fresh.st_uid != m_stat.st_uid || fresh.st_gid != m_stat.st_gid) &&
        ::fchown(m_new, m_stat.st_uid, m_stat.st_gid) != 0) {
        fail(errno, m_path);
    }
    if (::fchmod(m_new, m_stat.st_mode & 07777) != 0) {
        fail(errno, m_path);
    }
    // The new content is longer than the old: at least that much must fit.
    reserve(m_new, 0, m_stat.st_size + 2, m_path);
    // The unchanged start, copied by the kernel.
    loff_t from = 0;
    loff_t to = 0;
    while (from < keep) {
        const ssize_t n = retried(
            [&] { return ::copy_file_range(m_fd, &from, m_new, &to, size_t(keep - from), 0); });
        if (n > 0) {
            continue;
        }
        if (n == 0 ||
            (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) {
            fail(n == 0 ? EIO : errno, m_path);
        }
        // Not between these files: through this process.
        m_newSize = to;
        for (qint64 at = from; at < keep;) {
            const QByteArrayView piece = read(at);
            const QByteArrayView part = piece.first(std::min<qint64>(piece.size(), keep - at));
            if (part.isEmpty()) {
                fail(EIO, m_path);
            }
            writeReplacement(part);
            at += part.size();
        }
        return;
    }
    m_newSize = to;
}

void LinuxLockedFile::writeReplacement(QByteArrayView bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t n = retried(
            [&] { return ::pwrite(m_new, bytes.data() + done, bytes.size() - done, m_newSize); });
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC, m_path);
        }
        done += n;
        m_newSize += n;
    }
}

void LinuxLockedFile::commitReplacement() {
    if (::fdatasync(m_new) != 0 ||
        ::renameat(m_dir, newName().constData(), m_dir, name().constData()) != 0) {
        fail(errno, m_path);
    }
    // The old file's lock goes with it; the new file's is held until the end.
    ::close(m_fd);
    m_fd = m_new;
    m_new = -1;
    m_written = true;
    m_created = false;
    refresh();
}

} // namespace vardelin
