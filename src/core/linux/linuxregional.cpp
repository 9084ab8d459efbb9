// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxregional.h"

#include <ctime>

namespace vardelin {

LinuxRegional::LinuxRegional()
    : LinuxRegional(QLocale::system(), "") {}

LinuxRegional::LinuxRegional(const QLocale& numbers, const char* timeLocaleName)
    : m_numbers(numbers) {
    m_time = newlocale(LC_TIME_MASK, timeLocaleName, nullptr);
    m_timeLocaleFound = m_time != nullptr;
    if (!m_time) {
        m_time = newlocale(LC_TIME_MASK, "C", nullptr);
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
    return format("%x", date, QTime(0, 0));
}

QString LinuxRegional::timeText(const QTime& time) const {
    return format("%X", QDate(2000, 1, 1), time);
}

} // namespace vardelin
