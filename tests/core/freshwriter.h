// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/activitylog/activitylog.h"
#include "core/linux/linuxfiles.h"
#include "fakes.h"

#include <chrono>

namespace vardelin::test {

// One entry by a writer that starts afresh, as a new process's first entry would, with the
// stamps of the logs in `stamps`; they are written when the writer's files go.
inline void entryOfAFreshWriter(const QString& log, const QString& stamps, const QString& message) {
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent")), std::chrono::seconds(1), stamps};
    const FakeRegional regional;
    const FakeClock clock;
    ActivityLog(files, regional, clock).write(log, message);
}

} // namespace vardelin::test
