// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/clock.h"
#include "core/platform/files.h"
#include "core/platform/programfacts.h"
#include "core/platform/regional.h"

#include <QString>
#include <map>
#include <memory>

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
// something is appended, otherwise the file is replaced by a mended copy.
class ActivityLog {
public:
    ActivityLog(Files& files, const Regional& regional, const Clock& clock);
    void write(const QString& path, const QString& message);
    // Finds, opens and checks the file now, where it is provably as a writer of this program left
    // it, so that the next entry costs what a later one does. Writes nothing and reads nothing
    // else; a file that cannot be proved so is left to the entry, and a failure is only logged.
    void prepare(const QString& path);

private:
    // The last bytes written.
    QByteArray addWithFullCheck(LockedFile& file, const QByteArray& entry);
    Files& m_files;
    const Regional& m_regional;
    const Clock& m_clock;
    // Each log as this writer left it after its last entry, when every line ended in CR LF: while
    // the file is still exactly so, nothing before its last line end needs looking at again. The
    // file is kept open without its lock where the file service can, so that the next entry
    // need not find and open it again.
    struct Left {
        FileStamp stamp;
        std::unique_ptr<LockedFile> file;
    };
    std::map<QString, Left> m_left;
};

} // namespace vardelin
