// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/runtimeerror.h"

#include <QString>
#include <string>

namespace vardelin {

// A failure of a Win32 call: the desktop's number, and the system's own code for the file layer,
// which tells a refused write (where Windows would virtualise it) from the rest.
class Win32Error : public RuntimeError {
public:
    Win32Error(unsigned long code, const QString& path);
    unsigned long code() const noexcept { return m_code; }

private:
    unsigned long m_code;
};

// The desktop's number for a system error code.
int errorNumberOf(unsigned long code);
[[noreturn]] void failWin32(unsigned long code, const QString& path);
// A path as the wide string that the W functions take.
std::wstring wide(const QString& path);

} // namespace vardelin
