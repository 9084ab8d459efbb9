// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/versionquery.h"

namespace vardelin {

// Answers as a current system of the NT family: platform 2, version 10.0, no suite bits. Like the
// desktop's query it fails when the caller set the wrong record size.
class LinuxVersionQuery : public VersionQuery {
public:
    bool query(OsVersionInfo& info) override;
    bool queryEx(OsVersionInfoEx& info) override;
};

} // namespace vardelin
