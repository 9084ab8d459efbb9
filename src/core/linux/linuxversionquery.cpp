// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxversionquery.h"

namespace vardelin {

namespace {

// Fills the caller's version record with fixed values, without asking the system. Both queries
// compare the record's size first and leave a record of any other size untouched.
void fill(OsVersionInfo& info) {
    info.platformId = 2;
    info.majorVersion = 10;
    info.minorVersion = 0;
    info.buildNumber = 0;
}

} // namespace

bool LinuxVersionQuery::query(OsVersionInfo& info) {
    if (info.size != OsVersionInfoSize) {
        return false;
    }
    fill(info);
    return true;
}

bool LinuxVersionQuery::queryEx(OsVersionInfoEx& info) {
    if (info.size != OsVersionInfoExSize) {
        return false;
    }
    fill(info);
    info.suiteMask = 0;
    return true;
}

} // namespace vardelin
