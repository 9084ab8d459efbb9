// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/activitylog.h"

#include "core/activitylog/logcontent.h"
#include "core/activitylog/windows1252.h"
#include "core/diagnostics/diagnostics.h"
#include "core/platform/runtimeerror.h"
#include "core/texts/coretexts.h"

#include <QStringBuilder>
#include <memory>

namespace vardelin {

QString programLogPath(const ProgramFacts& facts) {
    return facts.directory() + QStringLiteral("\\Leasing.log");
}

QString entryLine(const Regional& regional, const Clock& clock, const QString& message) {
    const QDateTime instant = clock.now();
    const QDate date = instant.date();
    const QTime time = instant.time();
    // Built at once, with one allocation.
    return texts::EntryDate % regional.dateText(date) % texts::EntryTime % regional.timeText(time) %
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
    const auto kept = m_left.find(path);
    const bool hasLeft = kept != m_left.end();
    const FileStamp left = hasLeft ? kept->second.stamp : FileStamp{};
    // The kept handles leave the table while the entry is under way: a failure drops them, and
    // the stamp beside them.
    std::unique_ptr<LockedFile> file = hasLeft ? std::move(kept->second.file) : nullptr;
    try {
        QByteArray written;
        if (file && file->holdAgain() && file->stamp() == left) {
            // Untouched since this writer's last entry, which ended every line with CR LF.
            written = entry + QByteArrayLiteral("\r\n");
            file->append(written);
        } else {
            // Gone before the file is held anew, whose lock it would otherwise keep.
            file.reset();
            // A writer of an earlier process may have left it: this one's first entry need not
            // read.
            const std::optional<LeftBehind> earlier =
                hasLeft ? std::nullopt : m_files.leftBehind(path);
            file = m_files.lockForUpdate(path);
            if ((hasLeft && file->stamp() == left) || (earlier && file->isAsLeft(*earlier))) {
                written = entry + QByteArrayLiteral("\r\n");
                file->append(written);
            } else {
                written = addWithFullCheck(*file, entry);
            }
        }
        const FileStamp now = file->stamp();
        m_files.keepLeftBehind(path, {now, written.right(32)});
        if (!file->letGo()) {
            file.reset();
        }
        if (hasLeft) {
            kept->second = Left{now, std::move(file)};
        } else {
            m_left.emplace(path, Left{now, std::move(file)});
        }
    } catch (const RuntimeError& error) {
        if (hasLeft) {
            m_left.erase(kept);
        }
        // Not writable, held by another writer, not a regular file, disk full: the entry is lost,
        // the old file stays whole.
        reportFailure(lcLog, "entry lost", error);
    }
}

void ActivityLog::prepare(const QString& path) {
    if (m_left.find(path) != m_left.end()) {
        return;
    }
    try {
        const std::optional<LeftBehind> earlier = m_files.leftBehind(path);
        if (!earlier) {
            return; // the entry checks the whole file
        }
        // A file missing now, and so created by the hold, goes again with the object.
        std::unique_ptr<LockedFile> file = m_files.lockForUpdate(path);
        if (file->isAsLeft(*earlier) && file->letGo()) {
            m_left.emplace(path, Left{file->stamp(), std::move(file)});
        }
    } catch (const RuntimeError& error) {
        reportFailure(lcLog, "log not prepared", error);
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
