// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/design.h"

namespace vardelin {

QString freeFamily(const QString& designFamily) {
    // Windows has both design faces; the old bitmap face lives on as its TrueType successor,
    // which scales and prints.
    if (designFamily == QStringLiteral("MS Sans Serif")) {
        return QStringLiteral("Microsoft Sans Serif");
    }
    return designFamily;
}

} // namespace vardelin
