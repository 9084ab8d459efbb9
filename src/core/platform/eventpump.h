// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

// Lets the pending window events run once.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processPendingEvents() = 0;
};

} // namespace vardelin
