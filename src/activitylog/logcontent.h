#pragma once

#include <QByteArray>

namespace vardelin {

// The log's content after one more entry: every old line (ended by CR LF or a lone CR) comes back
// ended by CR LF, byte for byte, then the entry and CR LF.
QByteArray contentWithEntry(const QByteArray& oldContent, const QByteArray& entry);

// True when the old content already has that form (empty, or every line ended by CR LF), so that
// adding the entry at the end gives the same bytes as rewriting the file.
bool endsEveryLineWithCrLf(const QByteArray& content);

} // namespace vardelin
