// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/beep.h"
#include "core/platform/eventpump.h"
#include "core/platform/programend.h"

namespace vardelin {

class QtBeep : public Beep {
public:
    void beep() override;
};

class QtEventPump : public EventPump {
public:
    void processPendingEvents() override;
};

// Leaves the event loop; no window handler runs after it.
class QtProgramEnd : public ProgramEnd {
public:
    void end() override;
};

} // namespace vardelin
