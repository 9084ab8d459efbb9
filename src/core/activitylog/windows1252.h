// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vardelin {

// The log files' code page. Characters it cannot hold become "?".
QByteArray toWindows1252(const QString& text);

} // namespace vardelin
