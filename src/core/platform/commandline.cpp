// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/commandline.h"

namespace vardelin {

// Trims the line, cuts off the program and moves one index, rest, to where the arguments begin.
CommandLine splitCommandLine(const QString& line) {
    const QString text = line.trimmed();
    CommandLine parts;
    qsizetype rest = 0;
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        // For "a b" -x in these marks, close is 4, the program a b, the tail -x; without a closing
        // mark, -1 takes everything.
        parts.program = text.mid(1, close < 0 ? -1 : close - 1);
        rest = close < 0 ? text.size() : close + 1;
    } else {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        parts.program = text.left(blank);
        rest = blank < 0 ? text.size() : blank;
    }
    while (rest < text.size() && text.at(rest) == QLatin1Char(' ')) {
        ++rest;
    }
    parts.argumentTail = text.mid(rest);
    return parts;
}

} // namespace vardelin
