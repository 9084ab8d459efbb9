// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/clock.h"

namespace vardelin {

// Reads the local date and time of day from Qt, each by a call of its own.
class SystemClock : public Clock {
public:
    QDate currentDate() const override { return QDate::currentDate(); }
    QTime currentTime() const override { return QTime::currentTime(); }
};

} // namespace vardelin
