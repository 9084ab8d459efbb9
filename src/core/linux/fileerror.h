// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cerrno>
#include <sys/stat.h>

namespace vardelin {

// The system's reason (errno) in the desktop's numbers, thrown as RuntimeError for the file at
// `path`; the entry that needed the file is lost.
[[noreturn]] void failFile(int error, const QByteArray& path);

// A system call made again when a signal interrupted it.
template <typename Call> auto retried(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace vardelin

namespace vardelin {

// Whether the file system lets the file only grow (chattr +a) or not change at all (+i).
bool mayOnlyGrow(int fd);

} // namespace vardelin
