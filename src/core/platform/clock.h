// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

namespace vardelin {

// The date and the time of day of one instant. Read apart, the two could straddle midnight and
// date an entry a day early or late.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace vardelin
