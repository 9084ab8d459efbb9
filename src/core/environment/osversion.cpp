// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/environment/osversion.h"

#include "core/texts/coretexts.h"

namespace vardelin {

namespace {

// Sorts the running system into a code by platform id and version numbers, and maps that code to
// the calculator's path. getOSVersion fills a plain record and hands it to classify; one system
// needs a second, extended query before its code is settled. The result stays in the caller's
// cache, and later calls ask the system again only while OSVersionKnown is false.
constexpr std::uint16_t SuitePersonal = 0x0200;

// The code for a plain record, or none where the table names no such system.
std::optional<std::int32_t> classify(const OsVersionInfo& info, bool& needsSuite) {
    needsSuite = false;
    switch (info.platformId) {
    case 0:
        return 0;
    case 1:
        switch (info.minorVersion) {
        case 0:
            return 1;
        case 10:
            return 2;
        case 90:
            return 3;
        default:
            return std::nullopt;
        }
    case 2:
        switch (info.majorVersion) {
        case 3:
            return 4;
        case 4:
            return 5;
        case 5:
            switch (info.minorVersion) {
            case 0:
                return 6;
            case 1:
                // Version 5.1 stands for two codes that the plain record cannot tell apart; the
                // flag makes getOSVersion choose between 7 and 8 by the suite mask.
                needsSuite = true;
                return std::nullopt;
            case 2:
                return 9;
            default:
                return std::nullopt;
            }
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

} // namespace

std::int32_t getOSVersion(OsVersionCache& cache, VersionQuery& query, MessageBox& messages) {
    if (cache.OSVersionKnown) {
        return cache.OSVersionCode;
    }
    OsVersionInfo info;
    info.size = OsVersionInfoSize;
    if (!query.query(info)) {
        messages.show(texts::VersionQueryFailedMessage);
        // OSVersionKnown stays false, which is what makes the next call query again.
        cache.OSVersionCode = 0;
        return 0;
    }
    bool needsSuite = false;
    if (const auto code = classify(info, needsSuite)) {
        // Without a code the cache keeps the value it had, 0 in a fresh one.
        cache.OSVersionCode = *code;
    }
    if (needsSuite) {
        OsVersionInfoEx extended;
        extended.size = OsVersionInfoExSize;
        if (!query.queryEx(extended)) {
            messages.show(texts::VersionQueryFailedMessage);
            // 7 is the code without the personal suite bit; it is returned for now but not marked
            // as known, so the next call repeats both queries.
            cache.OSVersionCode = 7;
            return 7;
        }
        cache.OSVersionCode = (extended.suiteMask & SuitePersonal) ? 8 : 7;
    }
    cache.OSVersionKnown = true;
    return cache.OSVersionCode;
}

std::optional<QString> calculatorPath(std::int32_t code) {
    if (code >= 0 && code <= 3) {
        return QStringLiteral("C:\\windows\\calc.exe");
    }
    if (code >= 4 && code <= 9) {
        return QStringLiteral("C:\\windows\\system32\\calc.exe");
    }
    return std::nullopt;
}

} // namespace vardelin
