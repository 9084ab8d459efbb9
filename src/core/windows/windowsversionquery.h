// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/versionquery.h"

namespace vardelin {

// GetVersionExA of kernel32. The program's manifest declares Windows 10 and 11, so the call
// reports the running version rather than the one Windows gives undeclared programs.
class WindowsVersionQuery : public VersionQuery {
public:
    bool query(OsVersionInfo& info) override;
    bool queryEx(OsVersionInfoEx& info) override;
};

} // namespace vardelin
