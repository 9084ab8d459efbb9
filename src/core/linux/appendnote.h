// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/logfolder.h"

#include <QByteArrayView>
#include <sys/stat.h>

namespace vardelin {

// The note of an append that may be torn, "<name>.vardelin-adding" beside the log: where the log
// ended and the bytes that were to follow. It is left before a write that a kill can tear (one
// that spans pages: the kernel stops a dying process between two pages of a write), and after a
// short write that cannot be cut back; the next writer, under the lock, follows it and takes
// back what it shows to be a torn part of that entry. A note that another user could have
// planted is never followed.
class AppendNote {
public:
    explicit AppendNote(const LogFolder& folder);

    // Leaves the note of `bytes` about to follow the log as it stands (`log`). False where it
    // cannot be left (a folder the writer may not write): the write then goes out unguarded.
    // Throws RuntimeError where the disk is full, which the entry would not fit either.
    bool leave(const struct stat& log, QByteArrayView bytes) const;
    // True where no note is left.
    bool remove() const;
    // Follows a note that a stopped writer left, if there is one: where the log (`fd`, `log`)
    // ends part way into the entry the note announces, with the entry's first bytes, the log is
    // cut back to where the note says it ended. The note goes. True where the log was cut.
    // Throws RuntimeError where a note cannot be read or another user could have written it,
    // and where a torn part cannot be cut back from a log that may be cut.
    bool follow(int fd, const struct stat& log) const;

private:
    bool trusted(const struct stat& note, const struct stat& log) const;
    const LogFolder& m_folder;
    QByteArray m_name;
};

} // namespace vardelin
