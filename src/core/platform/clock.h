// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QTime>

namespace vardelin {

// Date and time of day are read separately, the date first, as the log entry does.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate currentDate() const = 0;
    virtual QTime currentTime() const = 0;
};

} // namespace vardelin
