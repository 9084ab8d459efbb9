// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowsversionquery.h"

#include <windows.h>

namespace vardelin {

namespace {

// Asks Windows for its version through GetVersionExA and passes the answer on in the program's own
// records. copy() is a template because the two Windows records are separate types that share
// these four field names; queryEx() then adds the service pack, suite and product fields. When the
// call fails, both queries return false and leave the caller's record as it was.
template <typename Record> void copy(const Record& from, OsVersionInfo& to) {
    to.majorVersion = from.dwMajorVersion;
    to.minorVersion = from.dwMinorVersion;
    to.buildNumber = from.dwBuildNumber;
    to.platformId = from.dwPlatformId;
}

} // namespace

// The query the program was written for, deprecated by Windows in favour of version helpers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

bool WindowsVersionQuery::query(OsVersionInfo& info) {
    OSVERSIONINFOA record{};
    record.dwOSVersionInfoSize = info.size; // GetVersionExA checks it
    if (!GetVersionExA(&record)) {
        return false;
    }
    copy(record, info);
    return true;
}

bool WindowsVersionQuery::queryEx(OsVersionInfoEx& info) {
    OSVERSIONINFOEXA record{};
    record.dwOSVersionInfoSize = info.size;
    // The longer record begins with the fields of OSVERSIONINFOA, and the size field tells the
    // call which of the two it has been given.
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record))) {
        return false;
    }
    copy(record, info);
    info.servicePackMajor = record.wServicePackMajor;
    info.servicePackMinor = record.wServicePackMinor;
    info.suiteMask = record.wSuiteMask;
    info.productType = record.wProductType;
    return true;
}

#pragma GCC diagnostic pop

} // namespace vardelin
