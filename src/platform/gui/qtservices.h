#pragma once

#include "platform/beep.h"
#include "platform/eventpump.h"
#include "platform/programend.h"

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
