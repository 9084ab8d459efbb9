#include "activitylog/logcontent.h"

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

bool endsEveryLineWithCrLf(const QByteArray& content) {
    if (content.isEmpty()) {
        return true;
    }
    if (!content.endsWith("\r\n")) {
        return false;
    }
    for (qsizetype at = content.indexOf('\r'); at >= 0; at = content.indexOf('\r', at + 1)) {
        if (at + 1 >= content.size() || content.at(at + 1) != '\n') {
            return false;
        }
    }
    return true;
}

} // namespace vardelin
