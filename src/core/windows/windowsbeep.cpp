// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowsbeep.h"

#include <windows.h>

namespace vardelin {

void WindowsBeep::beep() {
    MessageBeep(MB_OK);
}

} // namespace vardelin
