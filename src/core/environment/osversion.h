// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/messagebox.h"
#include "core/platform/versionquery.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vardelin {

// The cache of the system classification, part of the comparison form's state.
struct OsVersionCache {
    bool OSVersionKnown = false;
    std::int32_t OSVersionCode = 0;
};

// Classifies the running system into a code from 0 to 9 (0 to 3 the older line, 4 to 9 the NT
// line), once per cache; a failed query says so in a box and is tried again next time.
std::int32_t getOSVersion(OsVersionCache& cache, VersionQuery& query, MessageBox& messages);

// The calculator's desktop path for a code; none outside 0 to 9.
std::optional<QString> calculatorPath(std::int32_t code);

} // namespace vardelin
