// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/keptattributes.h"

#include "core/linux/fileerror.h"

#include <QList>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>

namespace vardelin {

namespace {

// A call the file system does not offer, or does not let this user make, on any file.
bool unsupported(int error) {
    return error == ENOSYS || error == EOPNOTSUPP || error == EPERM || error == EINVAL;
}

// The names of the extended attributes of a file, each ended by a zero.
QList<QByteArray> attributeNames(int fd, const QByteArray& path) {
    QByteArray names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP || errno == ENOSYS) {
                return {}; // a file system without them
            }
            failFile(errno, path);
        }
        names.resize(size);
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(got);
            QList<QByteArray> list = names.split('\0');
            list.removeAll(QByteArray());
            return list;
        }
        if (errno != ERANGE) { // ERANGE: one was added in between
            failFile(errno, path);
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
            failFile(errno, path);
        }
        value.resize(size);
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(got);
            return value;
        }
        if (errno != ERANGE) {
            failFile(errno, path);
        }
    }
}

} // namespace

void keepAttributes(int from, const struct stat& fromStat, int to, const QByteArray& path) {
    struct stat fresh {};
    if (::fstat(to, &fresh) != 0) {
        failFile(errno, path);
    }
    const mode_t mode = fromStat.st_mode & 07777;
    if ((fresh.st_uid != fromStat.st_uid || fresh.st_gid != fromStat.st_gid) &&
        ::fchown(to, fromStat.st_uid, fromStat.st_gid) != 0) {
        failFile(errno, path);
    }
    const QList<QByteArray> old = attributeNames(from, path);
    for (const QByteArray& name : attributeNames(to, path)) {
        if (!old.contains(name) && ::fremovexattr(to, name.constData()) != 0) {
            failFile(errno, path);
        }
    }
    if ((fresh.st_mode & 07777) != mode && ::fchmod(to, mode) != 0) {
        const int error = errno;
        if (!unsupported(error) || ::fstat(to, &fresh) != 0 || (fresh.st_mode & 07777) != mode) {
            failFile(error, path);
        }
    }
    for (const QByteArray& name : old) {
        const std::optional<QByteArray> value = attribute(from, name.constData(), path);
        if (!value) {
            continue; // removed in between by someone else
        }
        if (::fsetxattr(to, name.constData(), value->constData(), value->size(), 0) != 0) {
            // One the system sets itself (a security label) may already be right.
            const int error = errno;
            if (attribute(to, name.constData(), path) != value) {
                failFile(error, path);
            }
        }
    }
    // The ACL gives the group bits; they must come out as they were.
    if (::fstat(to, &fresh) != 0) {
        failFile(errno, path);
    }
    if ((fresh.st_mode & 07777) != mode || fresh.st_uid != fromStat.st_uid ||
        fresh.st_gid != fromStat.st_gid) {
        failFile(EPERM, path);
    }
}

} // namespace vardelin
