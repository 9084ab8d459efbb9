// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/regional.h"

#include <locale.h>

namespace vardelin {

// Numbers follow QLocale::system() (LC_ALL, LC_NUMERIC, LANG); dates and times follow the C
// library's LC_TIME, whose short date keeps the four-digit year that Qt's German format drops.
class LinuxRegional : public Regional {
public:
    // The user's settings, read from the environment.
    LinuxRegional();
    // Given settings: a number locale and the name of a C library locale for dates and times.
    LinuxRegional(const QLocale& numbers, const char* timeLocaleName);
    ~LinuxRegional() override;
    LinuxRegional(const LinuxRegional&) = delete;
    LinuxRegional& operator=(const LinuxRegional&) = delete;

    double textToDouble(const QString& text) const override;
    QString doubleToText(double value) const override;
    QString dateText(const QDate& date) const override;
    QString timeText(const QTime& time) const override;

    // False when the time locale named is not installed; Qt's formats of the number locale stand
    // in for it.
    bool hasTimeLocale() const { return m_timeLocaleFound; }

private:
    QString format(const char* pattern, const QDate& date, const QTime& time) const;
    QLocale m_numbers;
    // Qt's formats of the same settings, where the C library lacks the locale they name.
    QString m_dateFormat;
    QString m_timeFormat;
    locale_t m_time = nullptr;
    bool m_timeLocaleFound = false;
};

} // namespace vardelin
