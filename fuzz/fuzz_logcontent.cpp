// The log's new content equals the desktop algorithm's, for any old bytes; where the writer would
// only append, appending gives the same bytes.
#include "core/activitylog/logcontent.h"
#include "logmodel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray old(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray entry = "Am 05.06.2002 um 14:03:07 wurde das Formular ausgedruckt";
    const QByteArray written = vardelin::contentWithEntry(old, entry);
    if (written != vardelin::fuzz::modelContentWithEntry(old, entry)) {
        std::abort();
    }
    // The writer appends exactly where that gives the rewrite's bytes, however the file arrives
    // in pieces.
    const bool appendable =
        vardelin::fuzz::modelContentWithEntry(old, entry) == old + entry + "\r\n";
    vardelin::CrLfCheck whole;
    whole.feed(old);
    if (whole.everyLineEndsWithCrLf() != appendable) {
        std::abort();
    }
    vardelin::CrLfCheck pieces;
    for (qsizetype at = 0, step = 1; at < old.size(); at += step, step = step * 2 % 37 + 1) {
        pieces.feed(QByteArrayView(old).sliced(at, std::min(step, old.size() - at)));
    }
    if (pieces.everyLineEndsWithCrLf() != appendable) {
        std::abort();
    }
    if (!written.startsWith(old.left(old.indexOf('\r') < 0 ? old.size() : old.indexOf('\r')))) {
        std::abort();
    }
    return 0;
}
