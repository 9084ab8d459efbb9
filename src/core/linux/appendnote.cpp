// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/appendnote.h"

#include "core/linux/fileerror.h"

#include <QList>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace vardelin {

namespace {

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

AppendNote::AppendNote(const LogFolder& folder)
    : m_folder(folder)
    , m_name(folder.name() + ".vardelin-adding") {}

bool AppendNote::leave(const struct stat& log, QByteArrayView bytes) const {
    if (bytes.size() > LargestNote / 2) {
        return false;
    }
    const int note = m_folder.open(m_name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (note < 0) {
        if (errno == ENOSPC || errno == EDQUOT) {
            failFile(errno, m_folder.path()); // the disk is full: the entry would not fit either
        }
        return false; // a folder that is not writable: the write goes out unguarded
    }
    const QByteArray head = NoteMark.toByteArray() + QByteArray::number(quint64(log.st_dev)) + ' ' +
                            QByteArray::number(quint64(log.st_ino)) + ' ' +
                            QByteArray::number(qint64(log.st_size)) + ' ' +
                            QByteArray::number(bytes.size()) + '\n';
    iovec parts[2] = {{const_cast<char*>(head.constData()), size_t(head.size())},
                      {const_cast<char*>(bytes.data()), size_t(bytes.size())}};
    const ssize_t n = retried([&] { return ::writev(note, parts, 2); });
    const int error = n < 0 ? errno : ENOSPC;
    const bool closed = ::close(note) == 0;
    if (n != head.size() + bytes.size() || !closed) {
        remove();
        if (error == ENOSPC || error == EDQUOT) {
            failFile(error, m_folder.path());
        }
        return false;
    }
    return true;
}

bool AppendNote::remove() const {
    return m_folder.remove(m_name);
}

// Only where no other user can have written it: a regular file of this user, of the log's owner
// or of root, which nobody else may write.
bool AppendNote::trusted(const struct stat& note, const struct stat& log) const {
    const bool owner = note.st_uid == ::geteuid() || note.st_uid == log.st_uid || note.st_uid == 0;
    return S_ISREG(note.st_mode) && owner && (note.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool AppendNote::follow(int fd, const struct stat& log) const {
    const int note = m_folder.open(m_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (note < 0) {
        if (errno == ENOENT) {
            return false;
        }
        const int error = errno;
        struct stat link {};
        if (m_folder.status(m_name, link) &&
            (link.st_uid == ::geteuid() || link.st_uid == log.st_uid)) {
            remove(); // this user's link or the like: no note of ours
            return false;
        }
        failFile(error, m_folder.path());
    }
    struct stat noteStat {};
    QByteArray content;
    int error = 0;
    if (::fstat(note, &noteStat) != 0) {
        error = errno;
    } else if (!trusted(noteStat, log)) {
        error = EPERM; // the log and the note stay as they are; the entry is lost
    } else if (noteStat.st_size <= LargestNote) {
        content.resize(noteStat.st_size);
        const ssize_t n = retried([&] { return ::pread(note, content.data(), content.size(), 0); });
        error = n < 0 ? errno : n != content.size() ? EIO : 0;
    }
    ::close(note);
    if (error != 0) {
        failFile(error, m_folder.path());
    }
    bool cut = false;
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
        const qint64 size = log.st_size;
        // Whole note, shaped like an entry, this file, and the file ends part way into it.
        if (entry.size() == length && shapedLikeAnAppend(entry) && device == log.st_dev &&
            inode == log.st_ino && at >= 0 && size > at && size < at + length) {
            QByteArray added(size - at, Qt::Uninitialized);
            const ssize_t n = retried([&] { return ::pread(fd, added.data(), added.size(), at); });
            if (n != added.size()) {
                failFile(n < 0 ? errno : EIO, m_folder.path());
            }
            if (entry.startsWith(added)) {
                if (retried([&] { return ::ftruncate(fd, at); }) == 0) {
                    cut = true;
                } else if (const int refused = errno; !mayOnlyGrow(fd)) {
                    failFile(refused, m_folder.path()); // the note stays for the next writer
                }
                // A file that may only grow keeps the part, which becomes a line of its own.
            }
        }
    }
    // A note that cannot be removed (a folder that became read-only) never matches a later
    // entry: those end in CR LF, which a note's entry has only at its end.
    remove();
    return cut;
}

} // namespace vardelin
