// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/regional.h"

#include "core/platform/runtimeerror.h"

#include <cmath>

namespace vardelin {

// Converts numbers from and to text by the locale handed in, and keeps no state of its own.
double localeTextToDouble(const QLocale& locale, const QString& text) {
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        throw RuntimeError(TypeMismatch, text);
    }
    return value;
}

QString localeDoubleToText(const QLocale& locale, double value) {
    // Works on a copy, so the caller's locale keeps its grouping; the other number options carry
    // over.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    if (value == 0.0) {
        value = 0.0; // -0 reads "0", as on the desktop
    }
    return plain.toString(value, 'G', 15);
}

} // namespace vardelin
