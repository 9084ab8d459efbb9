// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/stampbook.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace vardelin {

namespace {

// One log's stamp as it lies in its file; `check` covers every field before it, so that a
// record that a killed writer left half-written is seen as such.
struct Record {
    quint64 magic;
    quint64 device;
    quint64 inode;
    quint64 links;
    qint64 size;
    qint64 modifiedSeconds;
    qint64 modifiedNanoseconds;
    qint64 changedSeconds;
    qint64 changedNanoseconds;
    quint64 tailLength;
    char tail[StampBook::Tail];
    quint64 check;
};

constexpr quint64 Magic = 0x3170'6d74'736c'6476ULL;

quint64 checksum(const Record& record) {
    // FNV-1a: enough to tell a whole record from a torn one.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    quint64 hash = 0xcbf2'9ce4'8422'2325ULL;
    for (size_t i = 0; i < offsetof(Record, check); ++i) {
        hash = (hash ^ bytes[i]) * 0x100'0000'01b3ULL;
    }
    return hash;
}

// Whether no change after the stamp can leave the change time as stamped. Before multigrain
// timestamps (Linux 6.13) file times move in clock ticks, so a change later in the tick of the
// entry would not move it: a stamp of a change time that the coarse clock has not yet passed
// proves nothing.
bool provesNoLaterChange(const FileStamp& stamp) {
    static const bool multigrain = [] {
        utsname system{};
        if (::uname(&system) != 0) {
            return false;
        }
        const QList<QByteArray> parts = QByteArray(system.release).split('.');
        const int major = parts.value(0).toInt();
        const int minor = parts.size() > 1 ? QByteArray(parts[1]).toInt() : 0;
        return major > 6 || (major == 6 && minor >= 13);
    }();
    if (multigrain) {
        return true;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec > stamp.changedSeconds ||
           (now.tv_sec == stamp.changedSeconds && now.tv_nsec > stamp.changedNanoseconds);
}

} // namespace

StampBook::StampBook(QString folder)
    : m_folder(QFile::encodeName(folder)) {}

StampBook::~StampBook() {
    write();
}

QByteArray StampBook::fileOf(const QByteArray& log) const {
    return m_folder + '/' + QCryptographicHash::hash(log, QCryptographicHash::Sha256).toHex();
}

std::optional<StampBook::Left> StampBook::find(const QByteArray& log) const {
    if (m_folder.isEmpty()) {
        return std::nullopt;
    }
    const auto kept = m_kept.constFind(log); // by a writer of this process, not yet written
    if (kept != m_kept.constEnd()) {
        return kept.value();
    }
    const int fd =
        ::open(fileOf(log).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    Record record{};
    struct stat st {};
    // Only a file that no other user can have written.
    const bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                       (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
                       ::pread(fd, &record, sizeof record, 0) == ssize_t(sizeof record);
    ::close(fd);
    if (!whole || record.magic != Magic || record.check != checksum(record) ||
        record.tailLength > quint64(Tail)) {
        return std::nullopt;
    }
    Left left;
    left.stamp.device = record.device;
    left.stamp.inode = record.inode;
    left.stamp.links = record.links;
    left.stamp.size = record.size;
    left.stamp.modifiedSeconds = record.modifiedSeconds;
    left.stamp.modifiedNanoseconds = record.modifiedNanoseconds;
    left.stamp.changedSeconds = record.changedSeconds;
    left.stamp.changedNanoseconds = record.changedNanoseconds;
    left.tail = QByteArray(record.tail, qsizetype(record.tailLength));
    return left;
}

void StampBook::keep(const QByteArray& log, const Left& left) {
    if (!m_folder.isEmpty()) {
        m_kept.insert(log, left);
    }
}

void StampBook::write() {
    if (m_kept.isEmpty() || !QDir().mkpath(QFile::decodeName(m_folder))) {
        m_kept.clear();
        return;
    }
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it) {
        if (!provesNoLaterChange(it->stamp)) {
            continue; // the next process reads the log
        }
        Record record{};
        record.magic = Magic;
        record.device = it->stamp.device;
        record.inode = it->stamp.inode;
        record.links = it->stamp.links;
        record.size = it->stamp.size;
        record.modifiedSeconds = it->stamp.modifiedSeconds;
        record.modifiedNanoseconds = it->stamp.modifiedNanoseconds;
        record.changedSeconds = it->stamp.changedSeconds;
        record.changedNanoseconds = it->stamp.changedNanoseconds;
        const QByteArray tail = it->tail.right(Tail);
        record.tailLength = quint64(tail.size());
        std::memcpy(record.tail, tail.constData(), size_t(tail.size()));
        record.check = checksum(record);
        const QByteArray file = fileOf(it.key());
        const int fd =
            ::open(file.constData(),
                   O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
        if (fd < 0) {
            continue; // no stamp: the next process reads the log
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
            // A short or failed write leaves a record that fails its check.
            if (::pwrite(fd, &record, sizeof record, 0) != ssize_t(sizeof record)) {
                ::unlink(file.constData());
            }
        }
        ::close(fd);
    }
    m_kept.clear();
}

} // namespace vardelin
