// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vardelin {

// The records of the desktop's version query, with the fields the program reads.
struct OsVersionInfo {
    std::uint32_t size = 0; // set by the caller before the query
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
};

struct OsVersionInfoEx : OsVersionInfo {
    std::uint16_t servicePackMajor = 0;
    std::uint16_t servicePackMinor = 0;
    std::uint16_t suiteMask = 0;
    std::uint8_t productType = 0;
};

inline constexpr std::uint32_t OsVersionInfoSize = 148;
inline constexpr std::uint32_t OsVersionInfoExSize = 156;

// False means the query failed.
class VersionQuery {
public:
    virtual ~VersionQuery() = default;
    virtual bool query(OsVersionInfo& info) = 0;
    virtual bool queryEx(OsVersionInfoEx& info) = 0;
};

} // namespace vardelin
