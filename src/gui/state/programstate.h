// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/activitylog/activitylog.h"
#include "gui/services/platform.h"

#include <QString>

namespace vardelin {

// What both forms share for as long as the program runs. The program owns it and lends it to each
// form, so that neither form needs the other.
struct ProgramState {
    explicit ProgramState(Platform& platform)
        : log(platform.files, platform.regional, platform.clock) {}

    // The one writer of the activity log.
    ActivityLog log;
    // The names of vehicle 1 and 2, as the naming window accepted them last.
    QString vehicle1Name;
    QString vehicle2Name;
    // Set by "Neue Berechnung": from then on the naming window opens without a start-up entry.
    bool programRuns = false;
};

} // namespace vardelin
