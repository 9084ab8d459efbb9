#include "core/activitylog/activitylog.h"

#include "core/activitylog/logcontent.h"
#include "core/activitylog/windows1252.h"
#include "core/platform/runtimeerror.h"

namespace vardelin {

QString programLogPath(const ProgramFacts& facts) {
    return facts.directory() + QStringLiteral("\\Leasing.log");
}

QString entryLine(const Regional& regional, const Clock& clock, const QString& message) {
    const QDate date = clock.currentDate();
    const QTime time = clock.currentTime();
    return QStringLiteral("Am ") + regional.dateText(date) + QStringLiteral(" um ") +
           regional.timeText(time) + message;
}

ActivityLog::ActivityLog(Files& files, const Regional& regional, const Clock& clock)
    : m_files(files)
    , m_regional(regional)
    , m_clock(clock) {}

void ActivityLog::write(const QString& path, const QString& message) {
    QByteArray old;
    bool exists = true;
    CrLfCheck form;
    try {
        old = m_files.readAll(path, [&form](QByteArrayView piece) { form.feed(piece); });
    } catch (const RuntimeError& error) {
        if (error.number() != FileNotFound && error.number() != PathNotFound) {
            return; // there but unreadable: never touched, the entry is lost
        }
        exists = false;
    }
    const QByteArray entry = toWindows1252(entryLine(m_regional, m_clock, message));
    try {
        if (exists && form.everyLineEndsWithCrLf()) {
            // The rewrite would give the old bytes plus the entry: add just the entry.
            m_files.append(path, entry + QByteArrayLiteral("\r\n"));
        } else {
            m_files.replace(path, contentWithEntry(old, entry));
        }
    } catch (const RuntimeError&) {
        // Not writable, folder missing, disk full: the entry is lost, the old file stays whole.
    }
}

} // namespace vardelin
