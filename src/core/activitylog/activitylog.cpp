// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/activitylog.h"

#include "core/activitylog/logcontent.h"
#include "core/activitylog/windows1252.h"
#include "core/diagnostics/diagnostics.h"
#include "core/platform/runtimeerror.h"
#include "core/texts/coretexts.h"

#include <memory>

namespace vardelin {

QString programLogPath(const ProgramFacts& facts) {
    return facts.directory() + QStringLiteral("\\Leasing.log");
}

QString entryLine(const Regional& regional, const Clock& clock, const QString& message) {
    const QDate date = clock.currentDate();
    const QTime time = clock.currentTime();
    return texts::EntryDate + regional.dateText(date) + texts::EntryTime + regional.timeText(time) +
           message;
}

ActivityLog::ActivityLog(Files& files, const Regional& regional, const Clock& clock)
    : m_files(files)
    , m_regional(regional)
    , m_clock(clock) {}

void ActivityLog::write(const QString& path, const QString& message) {
    // Dated when the action happened, not when the file was free.
    const QByteArray entry = toWindows1252(entryLine(m_regional, m_clock, message));
    // A flag beside a plain stamp, not an optional: g++ 12 at -O2 and above takes the optional's
    // stamp for uninitialised where it is compared.
    const bool hasLeft = m_left.contains(path);
    const FileStamp left = hasLeft ? m_left.take(path) : FileStamp{};
    try {
        // A writer of an earlier process may have left it: this one's first entry need not read.
        const std::optional<LeftBehind> earlier = hasLeft ? std::nullopt : m_files.leftBehind(path);
        const std::unique_ptr<LockedFile> file = m_files.lockForUpdate(path);
        QByteArray written;
        if ((hasLeft && file->stamp() == left) || (earlier && file->isAsLeft(*earlier))) {
            // Untouched since that writer's last entry, which ended every line with CR LF.
            written = entry + QByteArrayLiteral("\r\n");
            file->append(written);
        } else {
            written = addWithFullCheck(*file, entry);
        }
        m_left.insert(path, file->stamp());
        m_files.keepLeftBehind(path, {file->stamp(), written.right(32)});
    } catch (const RuntimeError& error) {
        // Not writable, held by another writer, not a regular file, disk full: the entry is lost,
        // the old file stays whole.
        reportFailure(lcLog, "entry lost", error);
    }
}

QByteArray ActivityLog::addWithFullCheck(LockedFile& file, const QByteArray& entry) {
    file.recover();
    LogShape shape;
    for (qint64 offset = 0;;) {
        const QByteArrayView piece = file.read(offset);
        shape.feed(piece);
        if (piece.isEmpty() || shape.needsRewrite()) {
            break;
        }
        offset += piece.size();
    }
    if (!shape.needsRewrite()) {
        const QByteArray appendix = shape.appendix(entry);
        file.append(appendix);
        return appendix;
    }
    // The bytes before the piece with the first lone CR are already in their final form.
    const qint64 keep = shape.mendFrom();
    file.beginReplacement(keep);
    LineEndRepair repair(keep, shape.byteBefore());
    QByteArray mended; // reused: its capacity stays
    for (qint64 offset = keep;;) {
        const QByteArrayView piece = file.read(offset);
        if (piece.isEmpty()) {
            break;
        }
        mended.resize(0);
        repair.feed(piece, mended);
        file.writeReplacement(mended);
        offset += piece.size();
    }
    mended.resize(0);
    repair.finish(entry, mended);
    file.writeReplacement(mended);
    file.commitReplacement();
    return mended;
}

} // namespace vardelin
