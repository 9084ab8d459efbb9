// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the user types: an accepted text is a finite number, its text form is accepted again
// and gives (nearly) the same number, and no text form carries a group separator.
#include "core/platform/regional.h"
#include "core/platform/runtimeerror.h"

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QLocale german(QLocale::German, QLocale::Germany);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    double value = 0;
    try {
        value = vardelin::localeTextToDouble(german, text);
    } catch (const vardelin::RuntimeError& error) {
        if (error.number() != vardelin::TypeMismatch) {
            std::abort();
        }
        return 0;
    }
    if (!std::isfinite(value)) {
        std::abort();
    }
    const QString shown = vardelin::localeDoubleToText(german, value);
    if (shown.contains(QLatin1Char('.')) || shown.isEmpty()) {
        std::abort();
    }
    const double again = vardelin::localeTextToDouble(german, shown);
    if (std::fabs(again - value) > std::fabs(value) * 1e-14) {
        std::abort();
    }
    return 0;
}
