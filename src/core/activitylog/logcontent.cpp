// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/logcontent.h"

#include <cstring>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VARDELIN_X86_DISPATCH 1
#endif

namespace vardelin {

namespace {

// From `from` on, CR by CR: right when the bytes hold few CRs, and where a block below has found
// a lone CR.
qsizetype firstLoneCrFrom(const char* bytes, qsizetype size, qsizetype from) {
    // With size 0 this is the byte before the start, so the loop is not entered and the answer is
    // -1.
    const char* const last = bytes + size - 1; // a CR here is decided by what follows
    for (const char* at = bytes + from; at < last;) {
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', last - at));
        if (cr == nullptr) {
            return -1;
        }
        if (cr[1] != '\n') {
            return cr - bytes;
        }
        // Both bytes of the CR LF are passed over; the LF cannot itself be a CR.
        at = cr + 2;
    }
    return -1;
}

#ifdef VARDELIN_X86_DISPATCH
// Log lines are short, so looking for each CR on its own costs more than reading the file. These
// compare whole blocks: a CR whose next byte is no LF marks the block, which is then searched
// CR by CR.
__attribute__((target("avx2"))) qsizetype firstLoneCrAvx2(const char* bytes, qsizetype size) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    constexpr qsizetype Block = 256;
    qsizetype at = 0;
    // The extra byte is for the look at each byte's successor: the last load of a block ends at at
    // + 257. So 256 bytes go straight to the CR by CR search, and 257 make one block.
    for (; at + Block + 1 <= size; at += Block) {
        __m256i lone0 = _mm256_setzero_si256();
        __m256i lone1 = _mm256_setzero_si256();
        for (qsizetype k = at; k < at + Block; k += 64) {
            const auto* p = bytes + k;
            const __m256i here0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            const __m256i next0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
            const __m256i here1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
            const __m256i next1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 33));
            // andnot negates its first operand: a byte is marked where it is CR and its successor
            // is not LF.
            lone0 = _mm256_or_si256(lone0, _mm256_andnot_si256(_mm256_cmpeq_epi8(next0, lf),
                                                               _mm256_cmpeq_epi8(here0, cr)));
            lone1 = _mm256_or_si256(lone1, _mm256_andnot_si256(_mm256_cmpeq_epi8(next1, lf),
                                                               _mm256_cmpeq_epi8(here1, cr)));
        }
        const __m256i lone = _mm256_or_si256(lone0, lone1);
        if (!_mm256_testz_si256(lone, lone)) {
            // The blocks before this one held no lone CR, so the first one found from here is the
            // first of all.
            return firstLoneCrFrom(bytes, size, at);
        }
    }
    return firstLoneCrFrom(bytes, size, at);
}

// Same scheme as the AVX2 search with smaller blocks. It needs no target attribute, as SSE2
// belongs to every x86-64 processor.
qsizetype firstLoneCrSse2(const char* bytes, qsizetype size) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    constexpr qsizetype Block = 64;
    qsizetype at = 0;
    for (; at + Block + 1 <= size; at += Block) {
        __m128i lone = _mm_setzero_si128();
        for (qsizetype k = at; k < at + Block; k += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k + 1));
            lone = _mm_or_si128(
                lone, _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr)));
        }
        if (_mm_movemask_epi8(lone) != 0) {
            return firstLoneCrFrom(bytes, size, at);
        }
    }
    return firstLoneCrFrom(bytes, size, at);
}

using Search = qsizetype (*)(const char*, qsizetype);
Search searchForThisProcessor() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? firstLoneCrAvx2 : firstLoneCrSse2;
}
#endif

// What the last line still needs so that it ends in CR LF.
void endLastLine(bool any, char beforeLast, char last, QByteArray& out) {
    // Empty content has no last line to end, so the entry becomes the first line.
    if (!any) {
        return;
    }
    if (last == '\r') {
        // The final CR is completed, not followed by a second line end: "ab\r" becomes "ab\r\n".
        out.append('\n');
    } else if (beforeLast != '\r' || last != '\n') {
        // An LF without a CR before it is content, not a line end: "ab\n" becomes "ab\n\r\n".
        out.append("\r\n", 2);
    }
}

} // namespace

qsizetype firstLoneCr(const char* bytes, qsizetype size) {
#ifdef VARDELIN_X86_DISPATCH
    // Chosen at the first call and kept for the later ones.
    static const Search search = searchForThisProcessor();
    return search(bytes, size);
#else
    return firstLoneCrFrom(bytes, size, 0);
#endif
}

void LogShape::feed(QByteArrayView piece) {
    if (needsRewrite() || piece.isEmpty()) {
        return;
    }
    // firstLoneCr leaves a CR in the last byte undecided, so it is settled here by the next piece.
    // With "ab\r" then "cd", the lone CR is at 2 but the mending starts at 3, with CR as the byte
    // before.
    if (m_seen > 0 && m_last == '\r' && piece.front() != '\n') {
        m_loneCrAt = m_seen - 1; // the CR that ended the last piece
    } else if (const qsizetype at = firstLoneCr(piece.data(), piece.size()); at >= 0) {
        m_loneCrAt = m_seen + at;
    }
    // m_seen and m_last still describe the content before this piece, which is what mendFrom and
    // byteBefore must return.
    if (needsRewrite()) {
        m_loneCrPiece = m_seen;
        m_beforeLoneCrPiece = m_last;
        return;
    }
    // Must come before m_last is overwritten: after a one-byte piece, the byte before the last is
    // the previous piece's last.
    m_beforeLast = piece.size() >= 2 ? piece[piece.size() - 2] : m_last;
    m_last = piece.back();
    m_seen += piece.size();
}

QByteArray LogShape::appendix(QByteArrayView entry) const {
    QByteArray out;
    out.reserve(entry.size() + 4);
    endLastLine(m_seen > 0, m_beforeLast, m_last, out);
    out.append(entry);
    out.append("\r\n", 2);
    return out;
}

// m_beforeLast is not known yet; with keep above 0, a non-empty piece must be fed before finish,
// or a kept CR LF would be taken for a line without an end.
LineEndRepair::LineEndRepair(qint64 keep, char before)
    : m_any(keep > 0)
    , m_last(before) {}

void LineEndRepair::feed(QByteArrayView piece, QByteArray& out) {
    if (piece.isEmpty()) {
        return;
    }
    // The CR went out with the previous piece, or is the last of the kept bytes; its LF goes in
    // front of this piece.
    if (m_any && m_last == '\r' && piece.front() != '\n') {
        out.append('\n');
    }
    // Runs between lone CRs go out whole.
    const char* at = piece.data();
    const char* const end = at + piece.size();
    while (at < end) {
        // A CR in the piece's last byte is not reported; the next feed or finish completes it.
        const qsizetype lone = firstLoneCr(at, end - at);
        if (lone < 0) {
            out.append(at, end - at);
            break;
        }
        // "a\rb\r\nc" gives lone = 1: "a\r" and an LF go out, then "b\r\nc" in one run.
        out.append(at, lone + 1);
        out.append('\n');
        at += lone + 1;
    }
    m_beforeLast = piece.size() >= 2 ? piece[piece.size() - 2] : m_last;
    m_last = piece.back();
    m_any = true;
}

// Call once, after the last piece: only now is it certain that nothing follows a final CR.
void LineEndRepair::finish(QByteArrayView entry, QByteArray& out) {
    endLastLine(m_any, m_beforeLast, m_last, out);
    out.append(entry);
    out.append("\r\n", 2);
}

} // namespace vardelin
