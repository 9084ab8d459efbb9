// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/turnwait.h"

#include <QByteArray>

namespace vardelin {

// The writers' turn on a file: an exclusive advisory lock on the whole file, an open-file-
// description lock, or flock where the system has none, which the kernel drops when the
// descriptor closes or the process ends however it ends. Readers are not kept out.
class FileLock {
public:
    // `path` names the file in the reasons of failures.
    explicit FileLock(QByteArray path);
    // Without waiting; false where another writer holds the file. Throws RuntimeError where the
    // file cannot be locked at all.
    bool take(int fd);
    // Waits with `wait`'s pauses; false once its time is up.
    bool takeWithin(int fd, TurnWait& wait);
    // False where the system refused; the lock then goes with the descriptor.
    bool letGo(int fd) const;

private:
    enum class Kind { Description, Whole };
    QByteArray m_path;
    Kind m_kind = Kind::Description;
};

} // namespace vardelin
