/*
 * Rebuilds a log with one more entry at its end, and tests whether old content already has the
 * line ends that the rebuilding would give it. A line ends at CR LF or at a lone CR; a lone LF
 * stays inside its line.
 */
#include "activitylog/logcontent.h"

#include <cstring>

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
        // Steps over the CR, or past the size when none was found, which ends the loop. "a\rb"
        // becomes "a\r\nb\r\n" before the entry.
        start = end + 1;
        if (end < oldContent.size() && start < oldContent.size() && oldContent.at(start) == '\n') {
            ++start;
        }
    }
    result.append(entry);
    result.append("\r\n", 2);
    return result;
}

bool endsEveryLineWithCrLf(const QByteArray& content) {
    if (content.isEmpty()) {
        return true;
    }
    if (!content.endsWith("\r\n")) {
        return false;
    }
    // One pass with memchr: logs grow without limit, and this runs before every entry.
    const char* at = content.constData();
    const char* const end = at + content.size();
    while ((
        at = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at))))) {
        if (at + 1 == end || at[1] != '\n') {
            return false;
        }
        at += 2;
        // The pair just passed was the last one, so nothing is left to search.
        if (at == end) {
            break;
        }
    }
    return true;
}

} // namespace vardelin
