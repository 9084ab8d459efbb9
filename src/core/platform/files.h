// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <memory>

namespace vardelin {

// A regular file held for one check-and-write: no other writer of this kind holds it at the same
// time, and the hold ends with the object or with the process, however that ends. Everything it
// opens it closes with the object: nothing is kept for a later entry. Every failure
// throws RuntimeError and leaves the file with every byte it had.
class LockedFile {
public:
    virtual ~LockedFile() = default;
    // Puts right what a writer that was stopped half way left behind: a half-built replacement,
    // an entry it had only partly added.
    virtual void recover() = 0;
    // How much a read() gives at most: a whole number of pages.
    static constexpr qint64 Piece = 256 * 1024;
    // Up to one piece of the content from the given offset, read into `into` (Piece bytes,
    // aligned to a page), or a view of it; empty at the end.
    virtual QByteArrayView read(qint64 offset, char* into) = 0;
    // Adds the bytes at the end in one write, with their space secured first, so that the file
    // holds either all of them or none.
    virtual void append(QByteArrayView bytes) = 0;
    // Replaces the content by a new file that starts with the first `keep` bytes of the old
    // content and goes on with what `write` adds; `commit` puts it in the old file's place with
    // the old owner, group and permissions. Until then the old file stays as it was, and it stays
    // so when the replacement fails or is dropped.
    virtual void beginReplacement(qint64 keep) = 0;
    virtual void writeReplacement(QByteArrayView bytes) = 0;
    virtual void commitReplacement() = 0;
};

// Files addressed by the program's own (desktop) paths, such as "c:\Leasing.log". Every failure
// throws RuntimeError: FileNotFound (53) for a missing file, PathNotFound (76) for a missing
// folder, others for the rest.
class Files {
public:
    virtual ~Files() = default;
    // Holds a file for one check-and-write, creating it (empty) when missing. Refuses anything but
    // a regular file, a symbolic link included, and gives up when another writer keeps the file
    // for longer than a second.
    virtual std::unique_ptr<LockedFile> lockForUpdate(const QString& path) = 0;
    virtual qint64 length(const QString& path) = 0;
    virtual QDateTime modificationTime(const QString& path) = 0;
    // Where the path lies on this machine.
    virtual QString nativePath(const QString& path) const = 0;
};

} // namespace vardelin
