// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxlockedfile.h"

#include "core/platform/runtimeerror.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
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
    case ENOTDIR: // a folder on the way is missing, or is a symbolic link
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
    case EFBIG: // beyond the file size limit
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

// A call the file system does not offer, or does not let this user make, on any file.
bool unsupported(int error) {
    return error == ENOSYS || error == EOPNOTSUPP || error == EPERM || error == EINVAL;
}

// The names of the extended attributes of a file (POSIX ACLs among them), each ended by a zero.
QByteArray attributeNames(int fd, const QByteArray& path) {
    QByteArray names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP || errno == ENOSYS) {
                return {}; // a file system without them
            }
            fail(errno, path);
        }
        names.resize(size);
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(got);
            return names;
        }
        if (errno != ERANGE) { // ERANGE: one was added in between
            fail(errno, path);
        }
    }
}

// The value of one extended attribute; nullopt where the file has none by that name.
std::optional<QByteArray> attribute(int fd, const char* name, const QByteArray& path) {
    QByteArray value;
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA) {
                return std::nullopt;
            }
            fail(errno, path);
        }
        value.resize(size);
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(got);
            return value;
        }
        if (errno != ERANGE) {
            fail(errno, path);
        }
    }
}

QList<QByteArray> splitNames(const QByteArray& names) {
    QList<QByteArray> list = names.split('\0');
    list.removeAll(QByteArray());
    return list;
}

constexpr QByteArrayView NoteMark = "vardelin-adding ";
// A note holds the entry it announces; anything much larger is no note of ours.
constexpr qint64 LargestNote = 16 * 1024 * 1024;

// What an append adds is the missing end of the last line (none, LF or CR LF), one entry, and CR
// LF: line ends only at its start and at its end.
bool shapedLikeAnAppend(QByteArrayView bytes) {
    if (!bytes.endsWith("\r\n")) {
        return false;
    }
    QByteArrayView line = bytes.chopped(2);
    if (line.startsWith("\r\n")) {
        line = line.sliced(2);
    } else if (line.startsWith('\n')) {
        line = line.sliced(1);
    }
    return !line.contains('\r') && !line.contains('\n');
}

} // namespace

LinuxLockedFile::LinuxLockedFile(const QString& native, std::chrono::milliseconds lockWait)
    : m_path(QFile::encodeName(native)) {
    try {
        openFolder();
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
        removeName(m_newName);
        ::close(m_new);
    }
    if (m_created && m_locked && !m_written) {
        // Nothing could be added to the file this writer created: it goes again.
        struct stat now {};
        struct stat named {};
        if (::fstat(m_fd, &now) == 0 && now.st_size == 0 &&
            ::fstatat(m_dir, m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(now, named)) {
            removeName(m_name);
        }
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (m_dir >= 0) {
        ::close(m_dir);
    }
}

void LinuxLockedFile::openFolder() {
    const qsizetype slash = m_path.lastIndexOf('/');
    m_name = m_path.mid(slash + 1);
    if (m_name.isEmpty() || m_name == "." || m_name == "..") {
        fail(EISDIR, m_path);
    }
    m_newName = m_name + ".vardelin-new";
    m_noteName = m_name + ".vardelin-adding";
    m_folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : m_path.left(slash);
    // Not through a symbolic link as its last part: a link swapped between two folders would
    // otherwise let one writer's entry land in the other folder's log.
    m_dir = ::open(m_folder.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_dir < 0) {
        fail(errno, m_path);
    }
}

void LinuxLockedFile::openAndLock(std::chrono::milliseconds lockWait) {
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    auto pause = std::chrono::microseconds(500);
    const auto waitOrGiveUp = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            throw RuntimeError(
                PermissionDenied,
                QFile::decodeName(m_path) +
                    QStringLiteral(": held by another writer for %1 ms").arg(lockWait.count()));
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min<std::chrono::microseconds>(pause * 2, 20ms);
    };
    // Never through a symbolic link, never blocking on a device or a pipe by that name; appending
    // so that a file the system lets only grow (chattr +a) takes entries.
    constexpr int Flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (;;) {
        m_created = false;
        m_fd = ::openat(m_dir, m_name.constData(), Flags);
        if (m_fd < 0 && errno == ENOENT) {
            m_fd = ::openat(m_dir, m_name.constData(), Flags | O_CREAT | O_EXCL, 0666);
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
        // The writer that held the lock may have put a new file in this one's place: the name
        // must still lead to the file held, whatever other names that file has.
        struct stat named {};
        const int found = ::fstatat(m_dir, m_name.constData(), &named, AT_SYMLINK_NOFOLLOW);
        if (found == 0 && sameFile(named, m_stat)) {
            break;
        }
        if (found != 0 && errno != ENOENT) {
            fail(errno, m_path);
        }
        ::close(m_fd);
        m_fd = -1;
        m_locked = false;
        waitOrGiveUp();
    }
    if (m_created) {
        giveToFolderOwner();
    }
}

// A log that root creates in another user's folder belongs to that user, who writes the later
// entries.
void LinuxLockedFile::giveToFolderOwner() {
    struct stat folder {};
    if (::geteuid() != 0) {
        return;
    }
    if (::fstat(m_dir, &folder) != 0) {
        fail(errno, m_path);
    }
    if (folder.st_uid == 0) {
        return;
    }
    if (::fchown(m_fd, folder.st_uid, folder.st_gid) != 0) {
        fail(errno, m_path);
    }
    refresh();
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

bool LinuxLockedFile::unlock(int fd) const {
    if (m_lock == LockKind::Description) {
        struct flock whole {};
        whole.l_type = F_UNLCK;
        whole.l_whence = SEEK_SET;
        return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
    }
    return ::flock(fd, LOCK_UN) == 0;
}

bool LinuxLockedFile::letGo() {
    // Not with a replacement under way: only a whole entry's file is kept.
    if (!m_locked || m_new >= 0) {
        return false;
    }
    if (!unlock(m_fd)) {
        return false;
    }
    m_locked = false;
    return true;
}

// The lock, and one check on the handles kept: the path, looked up afresh, leads to the file
// held. Where another writer holds the lock, it is at work on the file, which will have changed:
// the entry goes the way of a first one, which waits for the lock and checks the whole file.
bool LinuxLockedFile::holdAgain() {
    if (m_locked || m_fd < 0 || m_dir < 0) {
        return false;
    }
    try {
        if (!tryLock(m_fd)) {
            return false;
        }
    } catch (const RuntimeError&) {
        return false;
    }
    m_locked = true;
    struct stat named {};
    if (::fstatat(AT_FDCWD, m_path.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(named, m_stat)) {
        m_locked = !unlock(m_fd);
        return false;
    }
    // The held file's status, read through its name.
    m_stat = named;
    m_sparse = qint64(m_stat.st_blocks) * 512 < qint64(m_stat.st_size);
    m_folderUnconfirmed = true;
    return true;
}

// The path led to the held file, but perhaps through another folder than the one held (a folder
// put in its place that has a link to the same file): the names beside the file must be those
// of the folder the path names now, where the next writer looks.
void LinuxLockedFile::confirmFolder() {
    if (!m_folderUnconfirmed) {
        return;
    }
    m_folderUnconfirmed = false;
    struct stat held {};
    struct stat folder {};
    if (::fstat(m_dir, &held) == 0 &&
        ::fstatat(AT_FDCWD, m_folder.constData(), &folder, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(folder, held)) {
        return;
    }
    ::close(m_dir);
    m_dir = -1;
    openFolder();
    struct stat named {};
    if (::fstatat(m_dir, m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        fail(errno, m_path);
    }
    if (!sameFile(named, m_stat)) {
        fail(ENOENT, m_path); // moved on again: this entry is lost, the file untouched
    }
}

void LinuxLockedFile::refresh() {
    if (::fstat(m_fd, &m_stat) != 0) {
        fail(errno, m_path);
    }
    m_sparse = qint64(m_stat.st_blocks) * 512 < qint64(m_stat.st_size);
}

bool LinuxLockedFile::appendOnly() const {
    int flags = 0;
    return ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// True where the name is gone; the callers that can do without it go on either way.
bool LinuxLockedFile::removeName(const QByteArray& name) const {
    return m_dir >= 0 && (::unlinkat(m_dir, name.constData(), 0) == 0 || errno == ENOENT);
}

char* LinuxLockedFile::buffer() {
    if (!m_buffer) {
        void* memory = std::aligned_alloc(size_t(pageSize()), size_t(Piece));
        if (memory == nullptr) {
            fail(ENOMEM, m_path);
        }
        m_buffer = std::unique_ptr<char, void (*)(void*)>(static_cast<char*>(memory), std::free);
    }
    return m_buffer.get();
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

bool LinuxLockedFile::isAsLeft(const LeftBehind& left) {
    if (stamp() != left.stamp || left.tail.size() > m_stat.st_size) {
        return false;
    }
    // File systems whose change times have nanoseconds and move with every change.
    struct statfs fs {};
    if (::fstatfs(m_fd, &fs) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
        break;
    default:
        return false;
    }
    QByteArray tail(left.tail.size(), Qt::Uninitialized);
    return retried([&] {
               return ::pread(m_fd, tail.data(), tail.size(), m_stat.st_size - tail.size());
           }) == tail.size() &&
           tail == left.tail;
}

void LinuxLockedFile::recover() {
    // Only a writer holding the lock builds a replacement, so one found now is a stopped one's.
    removeName(m_newName);
    takeBackTornAppend();
}

QByteArrayView LinuxLockedFile::read(qint64 offset) {
    const qint64 want = std::min<qint64>(Piece, m_stat.st_size - offset);
    if (want <= 0) {
        return {};
    }
    char* into = buffer();
    if (offset == 0 && m_stat.st_size > 4 * Piece) {
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL); // a larger read-ahead
    }
    qint64 got = 0;
    while (got < want) {
        const ssize_t n =
            retried([&] { return ::pread(m_fd, into + got, want - got, offset + got); });
        if (n < 0) {
            fail(errno, m_path);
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
    const bool spans = spansPages(at, length);
    if (spans) {
        confirmFolder(); // where its note goes
    }
    // Bytes that stay within the block of the last byte need no new space.
    const qint64 block = std::max<qint64>(m_stat.st_blksize, 512);
    const bool inLastBlock = at > 0 && (at - 1) / block == (at + length - 1) / block &&
                             qint64(m_stat.st_blocks) * 512 >= at;
    const bool reserved = inLastBlock || reserve(m_fd, at, length, m_path);
    const bool noted = spans && noteAppend(bytes);
    // One write: a reader never sees part of an entry that is then taken back. The file is open
    // for appending, so the bytes go to its end, which is `at` while the lock is held.
    const ssize_t n = retried([&] { return ::pwrite(m_fd, bytes.data(), length, at); });
    if (n != length) {
        // Only where nothing could be reserved, or beyond a file size limit.
        const int error = n < 0 ? errno : reserved ? EIO : ENOSPC;
        // A part that cannot be taken back now keeps its note, so the next entry takes it back.
        const bool whole = n <= 0 || retried([&] { return ::ftruncate(m_fd, at); }) == 0;
        if (noted && whole) {
            removeName(m_noteName);
        }
        fail(error, m_path);
    }
    if (noted) {
        // Left behind, it is harmless: the next full check finds the entry whole and removes it.
        removeName(m_noteName);
    }
    m_written = true;
    refresh();
}

// Before a write that could be torn, a note beside the file tells the next writer where the file
// ended and what was to follow, so that it can take back a part of it. The file is marked as
// changed first: while such a note exists, no writer may take the file for untouched.
bool LinuxLockedFile::noteAppend(QByteArrayView bytes) {
    if (bytes.size() > LargestNote / 2 || ::futimens(m_fd, nullptr) != 0) {
        return false;
    }
    const int note = ::openat(m_dir, m_noteName.constData(),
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
    const bool closed = ::close(note) == 0;
    if (n != head.size() + bytes.size() || !closed) {
        removeName(m_noteName);
        if (error == ENOSPC || error == EDQUOT) {
            fail(error, m_path);
        }
        return false;
    }
    return true;
}

// A note is trusted only where no other user can have written it: a regular file of this user,
// of the log's owner or of root, which nobody else may write.
bool LinuxLockedFile::trusted(const struct stat& st) const {
    const bool owner = st.st_uid == ::geteuid() || st.st_uid == m_stat.st_uid || st.st_uid == 0;
    return S_ISREG(st.st_mode) && owner && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Where a note tells of an entry torn part way, its part is taken back. A note that another user
// could have planted leaves the log and the note alone, and the new entry is lost.
void LinuxLockedFile::takeBackTornAppend() {
    const int note = ::openat(m_dir, m_noteName.constData(),
                              O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (note < 0) {
        if (errno == ENOENT) {
            return;
        }
        const int error = errno;
        struct stat link {};
        if (::fstatat(m_dir, m_noteName.constData(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
            (link.st_uid == ::geteuid() || link.st_uid == m_stat.st_uid)) {
            removeName(m_noteName); // this user's link or the like: no note of ours
            return;
        }
        fail(error, m_path);
    }
    struct stat noteStat {};
    QByteArray content;
    int error = 0;
    if (::fstat(note, &noteStat) != 0) {
        error = errno;
    } else if (!trusted(noteStat)) {
        error = EPERM;
    } else if (noteStat.st_size <= LargestNote) {
        content.resize(noteStat.st_size);
        const ssize_t n = retried([&] { return ::pread(note, content.data(), content.size(), 0); });
        error = n < 0 ? errno : n != content.size() ? EIO : 0;
    }
    ::close(note);
    if (error != 0) {
        fail(error, m_path);
    }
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
        // Whole note, shaped like an entry, this file, and the file ends part way into it.
        if (entry.size() == length && shapedLikeAnAppend(entry) && device == m_stat.st_dev &&
            inode == m_stat.st_ino && at >= 0 && size > at && size < at + length) {
            QByteArray added(size - at, Qt::Uninitialized);
            const ssize_t n =
                retried([&] { return ::pread(m_fd, added.data(), added.size(), at); });
            if (n != added.size()) {
                fail(n < 0 ? errno : EIO, m_path);
            }
            if (entry.startsWith(added)) {
                if (retried([&] { return ::ftruncate(m_fd, at); }) != 0) {
                    // A file that may only grow keeps the part, which becomes a line of its own.
                    if (!appendOnly()) {
                        fail(errno, m_path);
                    }
                }
                refresh();
            }
        }
    }
    // A note that cannot be removed (a folder that became read-only) never matches a later
    // entry: those end in CR LF, which a note's entry has only at its end.
    removeName(m_noteName);
}

void LinuxLockedFile::beginReplacement(qint64 keep) {
    // A file that may only grow cannot be replaced; trying would leave a copy beside it.
    if (appendOnly()) {
        fail(EPERM, m_path);
    }
    constexpr int Flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    m_new = ::openat(m_dir, m_newName.constData(), Flags, 0600);
    if (m_new < 0 && errno == EEXIST) {
        removeName(m_newName);
        m_new = ::openat(m_dir, m_newName.constData(), Flags, 0600);
    }
    if (m_new < 0) {
        fail(errno, m_path);
    }
    m_newSize = 0;
    // Held from the start, so that a writer that opens it once it has the log's name waits.
    if (!tryLock(m_new)) {
        fail(EWOULDBLOCK, m_path);
    }
    takeOverOwnerAndMode();
    // The new content is longer than the old: at least that much must fit. A file with holes
    // keeps them, so only its data needs room, which the copy itself finds.
    if (!m_sparse) {
        reserve(m_new, 0, m_stat.st_size + 2, m_path);
    }
    copyKept(keep);
}

// The log's owner, group, permissions, ACLs and other extended attributes, or no replacement: a
// copy with other ones could lock its owner out or let others in.
void LinuxLockedFile::takeOverOwnerAndMode() {
    struct stat fresh {};
    if (::fstat(m_new, &fresh) != 0) {
        fail(errno, m_path);
    }
    // Where the file system gives every file the same owner or mode (FAT, a squashed NFS), it
    // cannot change them, and need not.
    if ((fresh.st_uid != m_stat.st_uid || fresh.st_gid != m_stat.st_gid) &&
        ::fchown(m_new, m_stat.st_uid, m_stat.st_gid) != 0) {
        fail(errno, m_path);
    }
    // Attributes the new file got from its folder (a default ACL) that the log does not have.
    const QByteArray oldNames = attributeNames(m_fd, m_path);
    const QList<QByteArray> old = splitNames(oldNames);
    for (const QByteArray& name : splitNames(attributeNames(m_new, m_path))) {
        if (!old.contains(name) && ::fremovexattr(m_new, name.constData()) != 0) {
            fail(errno, m_path);
        }
    }
    if ((fresh.st_mode & 07777) != (m_stat.st_mode & 07777) &&
        ::fchmod(m_new, m_stat.st_mode & 07777) != 0) {
        const int error = errno;
        if (!unsupported(error) || ::fstat(m_new, &fresh) != 0 ||
            (fresh.st_mode & 07777) != (m_stat.st_mode & 07777)) {
            fail(error, m_path);
        }
    }
    for (const QByteArray& name : old) {
        const std::optional<QByteArray> value = attribute(m_fd, name.constData(), m_path);
        if (!value) {
            continue; // removed in between by someone else
        }
        if (::fsetxattr(m_new, name.constData(), value->constData(), value->size(), 0) != 0) {
            // One the system sets itself (a security label) may already be right.
            const int error = errno;
            if (attribute(m_new, name.constData(), m_path) != value) {
                fail(error, m_path);
            }
        }
    }
    // The ACL gives the group bits; they must come out as they were.
    if (::fstat(m_new, &fresh) != 0) {
        fail(errno, m_path);
    }
    if ((fresh.st_mode & 07777) != (m_stat.st_mode & 07777) || fresh.st_uid != m_stat.st_uid ||
        fresh.st_gid != m_stat.st_gid) {
        fail(EPERM, m_path);
    }
}

// The unchanged start, copied by the kernel, holes left as holes.
void LinuxLockedFile::copyKept(qint64 keep) {
    for (qint64 at = 0; at < keep;) {
        qint64 data = at;
        qint64 hole = keep;
        if (m_sparse) {
            data = ::lseek(m_fd, at, SEEK_DATA);
            if (data < 0 && errno == ENXIO) {
                data = keep; // only a hole from here
            } else if (data < 0) {
                fail(errno, m_path);
            }
            data = std::min(data, keep);
            hole = data < keep ? ::lseek(m_fd, data, SEEK_HOLE) : keep;
            if (hole < 0) {
                fail(errno, m_path);
            }
            hole = std::min(hole, keep);
        }
        copyRange(data, hole);
        at = hole;
    }
    m_newSize = keep;
}

void LinuxLockedFile::copyRange(qint64 from, qint64 to) {
    loff_t in = from;
    loff_t out = from;
    while (in < to) {
        const ssize_t n =
            retried([&] { return ::copy_file_range(m_fd, &in, m_new, &out, size_t(to - in), 0); });
        if (n > 0) {
            continue;
        }
        if (n == 0 ||
            (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) {
            fail(n == 0 ? EIO : errno, m_path);
        }
        // Not between these files: through this process.
        for (qint64 at = in; at < to;) {
            const QByteArrayView piece = read(at);
            const qint64 part = std::min<qint64>(piece.size(), to - at);
            if (part <= 0) {
                fail(EIO, m_path);
            }
            writeNew(piece.data(), part, at);
            at += part;
        }
        return;
    }
}

void LinuxLockedFile::writeNew(const char* bytes, qint64 length, qint64 at) {
    for (qint64 done = 0; done < length;) {
        const ssize_t n =
            retried([&] { return ::pwrite(m_new, bytes + done, length - done, at + done); });
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC, m_path);
        }
        done += n;
    }
}

void LinuxLockedFile::writeReplacement(QByteArrayView bytes) {
    const char* data = bytes.data();
    qint64 length = bytes.size();
    if (m_sparse) {
        // Zeros, the holes of the old file as it is read, are left out page by page, so that
        // they stay holes; the bytes between them go out in one write each.
        const qint64 page = pageSize();
        const auto pageEnd = [&](qint64 at) {
            return std::min(length, at + page - (m_newSize + at) % page);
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
            writeNew(data + at, end - at, m_newSize + at);
            at = end;
        }
        m_newSize += length;
        return;
    }
    writeNew(data, length, m_newSize);
    m_newSize += length;
}

void LinuxLockedFile::commitReplacement() {
    struct stat fresh {};
    if (::fstat(m_new, &fresh) != 0 ||
        (fresh.st_size < m_newSize && ::ftruncate(m_new, m_newSize) != 0) || // a hole at the end
        ::fdatasync(m_new) != 0 ||
        ::renameat(m_dir, m_newName.constData(), m_dir, m_name.constData()) != 0) {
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
