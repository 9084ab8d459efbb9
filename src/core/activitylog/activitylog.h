// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/clock.h"
#include "core/platform/files.h"
#include "core/platform/programfacts.h"
#include "core/platform/regional.h"

#include <QString>

namespace vardelin {

// The two log files: start-up entries go to the root of drive C:, every other entry to the
// program's own folder.
inline const QString StartupLogPath = QStringLiteral("c:\\Leasing.log");
QString programLogPath(const ProgramFacts& facts);

// "Am " + date + " um " + time + message; the date is read before the time.
QString entryLine(const Regional& regional, const Clock& clock, const QString& message);

// Adds one dated entry to a log file. It never shows anything and never fails its caller: when the
// entry cannot be added it is lost, and the file keeps every byte it had. The file gets the bytes
// of the line algorithm (logcontent.h); wherever those are the old bytes plus something, that
// something is appended, otherwise the file is replaced by a mended copy. Each entry opens the
// file, reads all of it and closes it again: the writer keeps nothing between two entries.
class ActivityLog {
public:
    ActivityLog(Files& files, const Regional& regional, const Clock& clock);
    void write(const QString& path, const QString& message);

private:
    Files& m_files;
    const Regional& m_regional;
    const Clock& m_clock;
};

} // namespace vardelin
