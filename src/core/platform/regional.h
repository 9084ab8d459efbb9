// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

namespace vardelin {

// The user's regional settings: numbers, dates and times as the user reads and types them.
class Regional {
public:
    virtual ~Regional() = default;
    // Throws RuntimeError(TypeMismatch) for a text that is no finite number.
    virtual double textToDouble(const QString& text) const = 0;
    virtual QString doubleToText(double value) const = 0;
    virtual QString dateText(const QDate& date) const = 0;
    virtual QString timeText(const QTime& time) const = 0;
    // A date with its time of day, as the desktop writes such a value: date, blank, time.
    QString dateTimeText(const QDateTime& value) const {
        return dateText(value.date()) + QLatin1Char(' ') + timeText(value.time());
    }
};

// The number rules shared by every realisation: QLocale decides what it accepts, and anything not
// finite is refused as well (QLocale takes "inf" and "nan").
double localeTextToDouble(const QLocale& locale, const QString& text);
// General format with 15 significant digits, no group separator, exponent for extreme magnitudes.
QString localeDoubleToText(const QLocale& locale, double value);

} // namespace vardelin
