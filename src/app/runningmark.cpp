// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/runningmark.h"

#include <windows.h>

namespace vardelin {

// Without the mark the program runs all the same; only the installer cannot tell.
RunningMark::RunningMark()
    : handle_(CreateMutexW(nullptr, FALSE, runningMarkName)) {}

RunningMark::~RunningMark() {
    if (handle_ != nullptr) {
        CloseHandle(handle_);
    }
}

} // namespace vardelin
