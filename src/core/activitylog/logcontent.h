// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace vardelin {

// The line algorithm, in pieces: the log's new content is every old line (ended by CR LF or by a
// lone CR) written back ended by CR LF, byte for byte, then the entry and CR LF.

// Follows the old content piece by piece and tells whether the new content is the old bytes plus
// something (no lone CR before the last byte), and what that something is. Each piece is looked at
// while it is fresh in the cache; once a CR without LF shows, the rest need not be looked at.
class LogShape {
public:
    void feed(QByteArrayView piece);
    // The content seen so far has a line end that must be mended: only a rewrite gives the bytes.
    bool needsRewrite() const { return m_loneCrAt >= 0; }
    // Where the first piece that holds such a line end starts, and the byte before it.
    qint64 mendFrom() const { return m_loneCrPiece; }
    char byteBefore() const { return m_beforeLoneCrPiece; }
    // What to add at the end when no rewrite is needed: the missing end of the last line (none,
    // LF after a final CR, or CR LF), the entry and CR LF.
    QByteArray appendix(QByteArrayView entry) const;

private:
    qint64 m_seen = 0;
    qint64 m_loneCrAt = -1;
    qint64 m_loneCrPiece = -1;
    char m_beforeLoneCrPiece = 0;
    char m_beforeLast = 0;
    char m_last = 0;
};

// Writes old content piece by piece as the new content: every lone CR gains its LF, and `finish`
// ends a last line that has no line end and adds the entry. Starts after `keep` bytes that need
// no mending, of which the last was `before`.
class LineEndRepair {
public:
    LineEndRepair(qint64 keep, char before);
    // Appends the mended piece to `out`.
    void feed(QByteArrayView piece, QByteArray& out);
    void finish(QByteArrayView entry, QByteArray& out);

private:
    bool m_any;
    char m_beforeLast = 0;
    char m_last;
};

// The offset of the first CR in the bytes that is followed by a byte other than LF, or -1; a CR
// in the last byte is not looked at.
qsizetype firstLoneCr(const char* bytes, qsizetype size);

} // namespace vardelin
