// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace vardelin {

// How a writer waits for its turn on a log that another writer holds: pauses that start short and
// grow, until the time allowed is up. Both systems' writers wait this way.
class TurnWait {
public:
    explicit TurnWait(std::chrono::milliseconds allowed);
    // Sleeps for the next pause; false, at once, once the time allowed is up.
    bool pause();
    std::chrono::milliseconds allowed() const { return m_allowed; }

private:
    std::chrono::milliseconds m_allowed;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::microseconds m_pause{500};
};

} // namespace vardelin
