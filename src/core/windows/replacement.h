// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/windows/logfolder.h"

#include <QByteArrayView>
#include <functional>

namespace vardelin {

// A new file for a log, built as "<name>.vardelin-new" beside it and put in its place whole by
// ReplaceFileW, which gives it the log's own access control list, attributes and streams. Until
// commit() the log stays as it was; a replacement that is not committed goes with the object.
// The log's old file is "<name>.vardelin-old" for the moment of the swap.
class Replacement {
public:
    // Reads the log's content from an offset into a buffer of a piece, up to one piece; empty at
    // the end.
    using Reader = std::function<QByteArrayView(qint64, char*)>;
    // With the writers' turn: begins the new file, with room for `reserve` bytes and the first
    // `keep` bytes of the log. Throws Win32Error, leaving nothing behind.
    Replacement(const LogFolder& folder, qint64 reserve, qint64 keep, const Reader& read);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    void write(QByteArrayView bytes);
    // Puts the new file on the disk and in the log's place. Throws Win32Error where it cannot;
    // the log then keeps its old lines under its name.
    void commit();

    // What a stopped writer left: its new file goes, and the old file of a swap that completed.
    // Throws where an old file is all that is left of the log's lines (the log is empty): it
    // stays, and the entry is lost.
    static void removeLeftovers(const LogFolder& folder, qint64 logSize);

private:
    const LogFolder& m_folder;
    QString m_new;
    QString m_old;
    void* m_file = nullptr;
    qint64 m_size = 0;
};

} // namespace vardelin
