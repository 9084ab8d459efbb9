// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/beep.h"

namespace vardelin {

// The system's default sound, as the user's sound scheme sets it (MessageBeep).
class WindowsBeep : public Beep {
public:
    void beep() override;
};

} // namespace vardelin
