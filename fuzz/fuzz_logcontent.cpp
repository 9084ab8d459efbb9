// The log's new content equals the desktop algorithm's, for any old bytes; where the writer would
// only append, appending gives the same bytes.
#include "activitylog/logcontent.h"
#include "logmodel.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray old(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray entry = "Am 05.06.2002 um 14:03:07 wurde das Formular ausgedruckt";
    const QByteArray written = vardelin::contentWithEntry(old, entry);
    if (written != vardelin::fuzz::modelContentWithEntry(old, entry)) {
        std::abort();
    }
    if (vardelin::endsEveryLineWithCrLf(old) && written != old + entry + "\r\n") {
        std::abort();
    }
    if (!written.startsWith(old.left(old.indexOf('\r') < 0 ? old.size() : old.indexOf('\r')))) {
        std::abort();
    }
    return 0;
}
