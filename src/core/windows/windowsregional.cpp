// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowsregional.h"

#include <windows.h>

namespace vardelin {

namespace {

// Turns numbers, dates and times into text in the user's regional form, and text back into
// numbers. Numbers go through the one QLocale taken at construction; dates and times are packed by
// systemTime() and formatted by Windows, with ISO text where that fails.
SYSTEMTIME systemTime(const QDate& date, const QTime& time) {
    SYSTEMTIME value{};
    value.wYear = WORD(date.year());
    value.wMonth = WORD(date.month());
    value.wDay = WORD(date.day());
    // Qt counts Monday 1 to Sunday 7, SYSTEMTIME Sunday 0 to Saturday 6; 7 % 7 makes Sunday 0.
    value.wDayOfWeek = WORD(date.dayOfWeek() % 7);
    value.wHour = WORD(time.hour());
    value.wMinute = WORD(time.minute());
    value.wSecond = WORD(time.second());
    return value;
}

} // namespace

WindowsRegional::WindowsRegional()
    : m_numbers(QLocale::system()) {}

double WindowsRegional::textToDouble(const QString& text) const {
    return localeTextToDouble(m_numbers, text);
}

QString WindowsRegional::doubleToText(double value) const {
    return localeDoubleToText(m_numbers, value);
}

QString WindowsRegional::dateText(const QDate& date) const {
    const SYSTEMTIME value = systemTime(date, QTime(0, 0));
    wchar_t buffer[128];
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &value, nullptr,
                                       buffer, 128, nullptr);
    // The length counts the closing null, so 1.2.2024 is reported as 9 and gives 8 characters.
    return length > 0 ? QString::fromWCharArray(buffer, length - 1) : date.toString(Qt::ISODate);
}

QString WindowsRegional::timeText(const QTime& time) const {
    const SYSTEMTIME value = systemTime(QDate(2000, 1, 1), time);
    wchar_t buffer[128];
    const int length = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &value, nullptr, buffer, 128);
    return length > 0 ? QString::fromWCharArray(buffer, length - 1) : time.toString(Qt::ISODate);
}

} // namespace vardelin
