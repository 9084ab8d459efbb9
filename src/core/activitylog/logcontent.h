#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace vardelin {

// The log's content after one more entry: every old line (ended by CR LF or a lone CR) comes back
// ended by CR LF, byte for byte, then the entry and CR LF.
QByteArray contentWithEntry(const QByteArray& oldContent, const QByteArray& entry);

// Tells, piece by piece as a file is read, whether its content already has that form (empty, or
// every line ended by CR LF), so that adding the entry at the end gives the same bytes as
// rewriting the file. Each piece is looked at while it is fresh in the cache.
class CrLfCheck {
public:
    void feed(QByteArrayView piece);
    bool everyLineEndsWithCrLf() const { return !m_loneCr && m_endsWithCrLf; }

private:
    bool m_loneCr = false;      // a CR not followed by LF
    bool m_endsWithCrLf = true; // so far (nothing at all counts as well-formed)
    char m_last = 0;            // the last byte so far
};

} // namespace vardelin
