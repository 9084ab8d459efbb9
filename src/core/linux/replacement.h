// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/filelock.h"
#include "core/linux/logfolder.h"

#include <QByteArrayView>
#include <sys/stat.h>

namespace vardelin {

// A new file for a log, built as "<name>.vardelin-new" beside it and put in its place whole: it
// starts with a copy of the log's first bytes, goes on with what write() adds, and has the log's
// owner, group, permissions, ACLs and other extended attributes, and its holes. Until commit()
// the log stays as it was; a replacement that is not committed goes with the object.
class Replacement {
public:
    // Under the log's lock: begins the new file, under a lock of its own from the start (so that
    // a writer that opens it once it has the log's name waits), with the first `keep` bytes of
    // the log `log` (status `logStat`), copied by the kernel where it can, holes left as holes.
    // Throws RuntimeError, leaving nothing behind.
    Replacement(const LogFolder& folder, FileLock& lock, int log, const struct stat& logStat,
                qint64 keep);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    void write(QByteArrayView bytes);
    // Puts the new file on the disk (fdatasync), renames it over the log, and syncs the folder so
    // that the rename lasts too. Returns the new file's descriptor, still locked, which the
    // caller owns; the old log's lock goes when the caller closes its descriptor. Throws
    // RuntimeError, leaving the log as it was, where the new file cannot be put in place.
    int commit();

    // Removes a new file that a stopped writer left: only a writer holding the log's lock builds
    // one, so one found under the lock is a stopped one's.
    static void removeLeftover(const LogFolder& folder);

private:
    void copyKept(int log, qint64 keep);
    void copyRange(int log, qint64 from, qint64 to);
    void writeAt(const char* bytes, qint64 length, qint64 at);
    static QByteArray nameIn(const LogFolder& folder);

    const LogFolder& m_folder;
    QByteArray m_name;
    int m_fd = -1;
    qint64 m_size = 0;
    bool m_sparse;
};

} // namespace vardelin
