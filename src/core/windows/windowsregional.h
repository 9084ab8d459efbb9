// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/regional.h"

namespace vardelin {

// The user's Windows regional settings: numbers by QLocale::system(), which reads them from the
// user's settings, dates and times in the user's own short date and time formats, which may
// differ from the defaults of the user's language.
class WindowsRegional : public Regional {
public:
    WindowsRegional();

    double textToDouble(const QString& text) const override;
    QString doubleToText(double value) const override;
    QString dateText(const QDate& date) const override;
    QString timeText(const QTime& time) const override;

private:
    QLocale m_numbers;
};

} // namespace vardelin
