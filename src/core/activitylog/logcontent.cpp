#include "core/activitylog/logcontent.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vardelin {

QByteArray contentWithEntry(const QByteArray& oldContent, const QByteArray& entry) {
    QByteArray result;
    result.reserve(oldContent.size() + entry.size() + 4);
    qsizetype start = 0;
    while (start < oldContent.size()) {
        qsizetype end = oldContent.indexOf('\r', start);
        if (end < 0) {
            end = oldContent.size();
        }
        result.append(oldContent.constData() + start, end - start);
        result.append("\r\n", 2);
        start = end + 1;
        if (end < oldContent.size() && start < oldContent.size() && oldContent.at(start) == '\n') {
            ++start;
        }
    }
    result.append(entry);
    result.append("\r\n", 2);
    return result;
}

void CrLfCheck::feed(QByteArrayView piece) {
    if (piece.isEmpty()) {
        return;
    }
    const char* at = piece.data();
    const char* const end = at + piece.size();
    if (m_last == '\r' && *at != '\n') {
        m_loneCr = true; // the CR that ended the last piece
    }
#ifdef __SSE2__
    // Sixteen bytes at a time: log lines are short, so looking for each CR on its own costs more
    // than reading the file.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; !m_loneCr && end - at >= 17; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        const int crs = _mm_movemask_epi8(_mm_cmpeq_epi8(here, cr));
        const int lfs = _mm_movemask_epi8(_mm_cmpeq_epi8(next, lf));
        m_loneCr = (crs & ~lfs) != 0;
    }
#endif
    for (; !m_loneCr && end - at >= 2; ++at) {
        m_loneCr = at[0] == '\r' && at[1] != '\n';
    }
    // The last byte, if a CR, is decided by the next piece or by the end of the content.
    const char beforeLast = piece.size() >= 2 ? end[-2] : m_last;
    m_endsWithCrLf = beforeLast == '\r' && end[-1] == '\n';
    m_last = end[-1];
}

} // namespace vardelin
