// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/design.h"

namespace vardelin {

QString freeFamily(const QString& designFamily) {
    // Both design faces become the free face with Arial's metrics.
    if (designFamily == QStringLiteral("MS Sans Serif") ||
        designFamily == QStringLiteral("Arial")) {
        return QStringLiteral("Liberation Sans");
    }
    return designFamily;
}

} // namespace vardelin
