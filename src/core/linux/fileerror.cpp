// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/fileerror.h"

#include "core/platform/runtimeerror.h"

#include <QFile>
#include <linux/fs.h>
#include <sys/ioctl.h>

namespace vardelin {

void failFile(int error, const QByteArray& path) {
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

bool mayOnlyGrow(int fd) {
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

} // namespace vardelin
