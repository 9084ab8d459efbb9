// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/activitylog/activitylog.h"
#include "core/linux/linuxfiles.h"
#include "fakes.h"

#include <chrono>

namespace vardelin::test {

// A writer that starts afresh, as a new process's would, with the stamps of the logs in `stamps`;
// they are written when the writer's files go.
struct FreshWriter {
    explicit FreshWriter(const QString& stamps)
        : files{PathMapping(QStringLiteral("/nonexistent")), std::chrono::seconds(1), stamps} {}
    LinuxFiles files;
    const FakeRegional regional;
    const FakeClock clock;
    ActivityLog log{files, regional, clock};
};

// One entry by a writer that starts afresh, as a new process's first entry would.
inline void entryOfAFreshWriter(const QString& log, const QString& stamps, const QString& message) {
    FreshWriter(stamps).log.write(log, message);
}

} // namespace vardelin::test
