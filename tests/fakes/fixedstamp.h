// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/clock.h"
#include "core/platform/regional.h"

#include <QTimeZone>

namespace vardelin::test {

// 05.06.2002, 14:03:07 as German settings write them, for programs that need nothing else of the
// fakes: the log writer child of the tests and the log benchmark (Qt Core only, quick to start).
class FixedStamp : public Regional, public Clock {
public:
    double textToDouble(const QString&) const override { return 0; }
    QString doubleToText(double) const override { return {}; }
    QString dateText(const QDate&) const override { return QStringLiteral("05.06.2002"); }
    QString timeText(const QTime&) const override { return QStringLiteral("14:03:07"); }
    // In UTC: the fixed clock leaves the writer alone; a local time adds a time zone lookup.
    QDateTime now() const override { return {{2002, 6, 5}, {14, 3, 7}, QTimeZone(0)}; }
};

} // namespace vardelin::test
