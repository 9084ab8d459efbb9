// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/windows1252.h"

#include <array>

namespace vardelin {

namespace {

// The code page differs from Latin-1 only in 0x80 to 0x9F: the characters it puts there, by byte
// from 0x80 on. The five bytes it leaves unassigned hold 0, which no character matches.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 0x98
};

char toByte(char16_t unit) {
    // ASCII and U+00A0 to U+00FF have the same numbers as in Latin-1; Latin-1's C1 controls
    // (U+0080 to U+009F) are not the code page's characters.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (std::size_t at = 0; at < HighControls.size(); ++at) {
        if (HighControls.at(at) != 0 && HighControls.at(at) == unit) {
            return static_cast<char>(0x80 + at);
        }
    }
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString& text) {
    // Written in place, at most one byte for each unit: appended byte by byte, the text took two
    // fifths of a log entry's own instructions.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* at = out.data();
    const QChar* const units = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = units[i];
        if (c.isSurrogate()) {
            // A character beyond UTF-16's first plane is one character: one "?" for its two
            // units, and one for a unit without its partner.
            if (c.isHighSurrogate() && i + 1 < size && units[i + 1].isLowSurrogate()) {
                ++i;
            }
            *at++ = '?';
        } else {
            *at++ = toByte(c.unicode());
        }
    }
    out.truncate(at - out.constData());
    return out;
}

} // namespace vardelin
