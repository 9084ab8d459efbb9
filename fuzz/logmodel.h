// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace vardelin::fuzz {

// The log writer's algorithm as the desktop ran it, byte by byte: read lines until the end of the
// file (a line ends at CR LF or a lone CR), join them with CR LF, add CR LF and the entry if there
// were lines, then write the whole followed by CR LF.
inline QByteArray modelContentWithEntry(const QByteArray& old, const QByteArray& entry) {
    QByteArray collected;
    int lines = 0;
    qsizetype at = 0;
    while (at < old.size()) { // "until the end of the file"
        QByteArray line;
        while (at < old.size() && old.at(at) != '\r') {
            line.append(old.at(at++));
        }
        if (at < old.size()) {
            ++at; // the CR
            if (at < old.size() && old.at(at) == '\n') {
                ++at; // and its LF
            }
        }
        collected = lines == 0 ? line : collected + "\r\n" + line;
        ++lines;
    }
    const QByteArray content = lines == 0 ? entry : collected + "\r\n" + entry;
    return content + "\r\n";
}

} // namespace vardelin::fuzz
