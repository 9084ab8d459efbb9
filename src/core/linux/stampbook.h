// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/files.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace vardelin {

// How this program's writers left each log after their last entry, kept across processes in one
// small file per log in a folder of the user's own (its name: a hash of the log's path), so that
// a new process can add its first entry to a log that nobody touched since without reading it.
// Stamps are kept in memory after each entry and written when the book closes (the program
// ends), so that later entries cost no system call for them; a program that is killed leaves
// its previous stamp, which no longer matches, and the next start reads the log. A stamp found
// torn, or in a file that another user could have written, is no stamp.
class StampBook {
public:
    using Left = LeftBehind;
    // Of a log's last bytes, this many at most are kept.
    static constexpr qsizetype Tail = 32;

    // Keeps nothing where the folder is empty.
    explicit StampBook(QString folder);
    ~StampBook();
    StampBook(const StampBook&) = delete;
    StampBook& operator=(const StampBook&) = delete;

    std::optional<Left> find(const QByteArray& log) const;
    void keep(const QByteArray& log, const Left& left);
    // Writes the stamps kept since the last time; the destructor does so too.
    void write();

private:
    QByteArray fileOf(const QByteArray& log) const;
    QByteArray m_folder;
    QHash<QByteArray, Left> m_kept;
};

} // namespace vardelin
