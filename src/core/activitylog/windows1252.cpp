// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/windows1252.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace vardelin {

namespace {

#ifdef _WIN32
// By Windows' own table of the code page, without best-fit look-alikes. A character beyond
// UTF-16's first plane is one character: one "?" for its two units, as on Linux.
QByteArray convert(const QString& text) {
    std::wstring units;
    units.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            units.push_back(L'?');
        } else {
            units.push_back(c.isSurrogate() ? L'?' : wchar_t(c.unicode()));
        }
    }
    if (units.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, units.data(),
                                           int(units.size()), nullptr, 0, "?", nullptr);
    QByteArray out(length, Qt::Uninitialized);
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, units.data(), int(units.size()), out.data(),
                        length, "?", nullptr);
    return out;
}
#else

// Length of the UTF-8 sequence that starts with this byte.
qsizetype sequenceLength(unsigned char lead) {
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

class Converter {
public:
    Converter()
        : m_handle(iconv_open("WINDOWS-1252", "UTF-8")) {}
    ~Converter() {
        if (m_handle != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(m_handle);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    QByteArray convert(const QByteArray& utf8) const {
        QByteArray out;
        out.reserve(utf8.size());
        if (m_handle == reinterpret_cast<iconv_t>(-1)) {
            for (const char c : utf8) {
                out.append(static_cast<unsigned char>(c) < 0x80 ? c : '?');
            }
            return out;
        }
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(utf8.constData());
        std::size_t inLeft = static_cast<std::size_t>(utf8.size());
        char buffer[512];
        while (inLeft > 0) {
            char* dest = buffer;
            std::size_t destLeft = sizeof buffer;
            const std::size_t done = iconv(m_handle, &in, &inLeft, &dest, &destLeft);
            out.append(buffer, dest - buffer);
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // A character outside the code page (or a broken sequence): one "?" for it.
                out.append('?');
                const qsizetype skip =
                    std::min<qsizetype>(sequenceLength(static_cast<unsigned char>(*in)),
                                        static_cast<qsizetype>(inLeft));
                in += skip;
                inLeft -= static_cast<std::size_t>(skip);
            }
        }
        return out;
    }

private:
    iconv_t m_handle;
};
#endif

} // namespace

QByteArray toWindows1252(const QString& text) {
    // ASCII and U+00A0 to U+00FF have the same numbers in the code page as in Latin-1, so most
    // entries need no conversion; Latin-1's C1 controls (U+0080 to U+009F) are not the code
    // page's characters there.
    const bool sameAsLatin1 = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
    });
    if (sameAsLatin1) {
        return text.toLatin1();
    }
#ifdef _WIN32
    return convert(text);
#else
    static const Converter converter;
    return converter.convert(text.toUtf8());
#endif
}

} // namespace vardelin
