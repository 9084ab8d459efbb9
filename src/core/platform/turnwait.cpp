// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/turnwait.h"

#include <algorithm>
#include <thread>

namespace vardelin {

using namespace std::chrono_literals;

TurnWait::TurnWait(std::chrono::milliseconds allowed)
    : m_allowed(allowed)
    , m_deadline(std::chrono::steady_clock::now() + allowed) {}

bool TurnWait::pause() {
    const auto now = std::chrono::steady_clock::now();
    if (now >= m_deadline) {
        return false;
    }
    // Short at first, since a writer holds a log only for one entry; at most 20 ms, so that a
    // turn that comes free is taken soon.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(m_pause, m_deadline - now));
    m_pause = std::min<std::chrono::microseconds>(m_pause * 2, 20ms);
    return true;
}

} // namespace vardelin
