// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxregional.h"

#include <QRegularExpression>
#include <ctime>

namespace vardelin {

LinuxRegional::LinuxRegional()
    : LinuxRegional(QLocale::system(), "") {}

LinuxRegional::LinuxRegional(const QLocale& numbers, const char* timeLocaleName)
    : m_numbers(numbers) {
    m_time = newlocale(LC_TIME_MASK, timeLocaleName, nullptr);
    m_timeLocaleFound = m_time != nullptr;
    if (!m_time) {
        // Settings that name a locale the system has not generated (de_AT where only de_DE is)
        // would otherwise date entries in the C library's American form. Qt knows the settings'
        // formats; the year and the seconds are written in full, as the C library's are.
        m_dateFormat = numbers.dateFormat(QLocale::ShortFormat);
        if (!m_dateFormat.contains(QStringLiteral("yyyy"))) {
            m_dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        }
        static const QRegularExpression timeZone(QStringLiteral("\\s*\\bt+\\b"));
        m_timeFormat = numbers.timeFormat(QLocale::LongFormat).remove(timeZone).trimmed();
    }
}

LinuxRegional::~LinuxRegional() {
    if (m_time) {
        freelocale(m_time);
    }
}

double LinuxRegional::textToDouble(const QString& text) const {
    return localeTextToDouble(m_numbers, text);
}

QString LinuxRegional::doubleToText(double value) const {
    return localeDoubleToText(m_numbers, value);
}

QString LinuxRegional::format(const char* pattern, const QDate& date, const QTime& time) const {
    std::tm parts{};
    parts.tm_year = date.year() - 1900;
    parts.tm_mon = date.month() - 1;
    parts.tm_mday = date.day();
    parts.tm_wday = date.dayOfWeek() % 7;
    parts.tm_yday = date.dayOfYear() - 1;
    parts.tm_hour = time.hour();
    parts.tm_min = time.minute();
    parts.tm_sec = time.second();
    parts.tm_isdst = -1;
    char buffer[128];
    const std::size_t length = strftime_l(buffer, sizeof buffer, pattern, &parts, m_time);
    return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(length));
}

QString LinuxRegional::dateText(const QDate& date) const {
    return m_time ? format("%x", date, QTime(0, 0)) : m_numbers.toString(date, m_dateFormat);
}

QString LinuxRegional::timeText(const QTime& time) const {
    return m_time ? format("%X", QDate(2000, 1, 1), time) : m_numbers.toString(time, m_timeFormat);
}

} // namespace vardelin
