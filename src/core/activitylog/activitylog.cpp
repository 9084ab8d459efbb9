// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/activitylog.h"

#include "core/activitylog/logcontent.h"
#include "core/activitylog/windows1252.h"
#include "core/diagnostics/diagnostics.h"
#include "core/platform/runtimeerror.h"
#include "core/texts/coretexts.h"

#include <QStringBuilder>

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

namespace {

// The entry added to the file as the line algorithm has it: appended where that gives the same
// bytes, otherwise in a mended copy. The whole file is read, piece by piece.
void addEntry(LockedFile& file, const QByteArray& entry) {
    // On this call's stack, whose pages stay mapped from one entry to the next: memory taken for
    // each entry would be mapped and cleared anew each time. Page-aligned, as the kernel copies
    // fastest.
    alignas(4096) char buffer[LockedFile::Piece];
    file.recover();
    LogShape shape;
    for (qint64 offset = 0;;) {
        const QByteArrayView piece = file.read(offset, buffer);
        shape.feed(piece);
        if (piece.isEmpty() || shape.needsRewrite()) {
            break;
        }
        offset += piece.size();
    }
    if (!shape.needsRewrite()) {
        file.append(shape.appendix(entry));
        return;
    }
    // The bytes before the piece with the first lone CR are already in their final form.
    const qint64 keep = shape.mendFrom();
    file.beginReplacement(keep);
    LineEndRepair repair(keep, shape.byteBefore());
    QByteArray mended; // reused: its capacity stays
    for (qint64 offset = keep;;) {
        const QByteArrayView piece = file.read(offset, buffer);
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
}

} // namespace

void ActivityLog::write(const QString& path, const QString& message) {
    // Dated when the action happened, not when the file was free.
    const QByteArray entry = toWindows1252(entryLine(m_regional, m_clock, message));
    try {
        addEntry(*m_files.lockForUpdate(path), entry);
    } catch (const RuntimeError& error) {
        // Not writable, held by another writer, not a regular file, disk full: the entry is lost,
        // the old file stays whole.
        reportFailure(lcLog, "entry lost", error);
    }
}

} // namespace vardelin
