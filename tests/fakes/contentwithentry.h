// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/activitylog/logcontent.h"

#include <QByteArray>

namespace vardelin::test {

// What a log holds after one entry, built at once from the writer's two pieces: the bytes the
// tests expect of a file.
inline QByteArray contentWithEntry(const QByteArray& oldContent, const QByteArray& entry) {
    LogShape shape;
    shape.feed(oldContent);
    if (!shape.needsRewrite()) {
        return oldContent + shape.appendix(entry);
    }
    const qint64 keep = shape.mendFrom();
    QByteArray out = oldContent.left(keep);
    LineEndRepair repair(keep, shape.byteBefore());
    repair.feed(QByteArrayView(oldContent).sliced(keep), out);
    repair.finish(entry, out);
    return out;
}

} // namespace vardelin::test
