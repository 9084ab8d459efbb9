// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace vardelin {

// What identifies one state of a file: which file it is and when it last changed, to the
// nanosecond. Two equal stamps mean that nothing has touched the file in between.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 links = 0;
    qint64 size = -1;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// How a writer of this program left a file after its last entry, every line ended by CR LF: the
// file's stamp and its last bytes.
struct LeftBehind {
    FileStamp stamp;
    QByteArray tail;
    bool operator==(const LeftBehind&) const = default;
};

// A regular file held for one check-and-write: no other writer of this kind holds it at the same
// time, and the hold ends with the object or with the process, however that ends. Every failure
// throws RuntimeError and leaves the file with every byte it had.
class LockedFile {
public:
    virtual ~LockedFile() = default;
    // The file as it stands now (after the last append or replacement).
    virtual FileStamp stamp() const = 0;
    // Puts right what a writer that was stopped half way left behind: a half-built replacement,
    // an entry it had only partly added.
    virtual void recover() = 0;
    // Up to one piece of the content from the given offset; empty at the end. The view stays valid
    // until the next call.
    virtual QByteArrayView read(qint64 offset) = 0;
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
    // Whether the file is provably still as a writer of another process left it: the same stamp,
    // on a file system whose change times have nanoseconds (any change of content, owner or
    // times moves them), and the same last bytes. False where that cannot be proved.
    virtual bool isAsLeft(const LeftBehind& /*left*/) { return false; }
    // Ends the hold but keeps the file open, so that this process's next entry can take it again
    // with holdAgain() instead of finding and opening it anew; no other writer waits for a file
    // let go. False where this kind of file cannot be kept so: the object must then go.
    virtual bool letGo() { return false; }
    // Holds a file let go once more, without waiting. False where another writer holds it, or
    // where the path no longer leads to this file through the folder it was found in: the object
    // must then go, and lockForUpdate finds the file the path names now.
    virtual bool holdAgain() { return false; }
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
    // How this program's writers last left the file, kept across processes where there is a
    // place for it; none by default.
    virtual std::optional<LeftBehind> leftBehind(const QString& /*path*/) { return std::nullopt; }
    // Keeps it for the next writer of another process; the last one kept for a file counts.
    virtual void keepLeftBehind(const QString& /*path*/, const LeftBehind& /*left*/) {}
    // Puts what keepLeftBehind kept in its place now, for a program that ends without destroying
    // this object (which does so too).
    virtual void saveLeftBehind() {}
};

} // namespace vardelin
