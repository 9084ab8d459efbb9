// SPDX-License-Identifier: GPL-3.0-or-later
// A whole evaluation from twelve texts (the input split at line feeds): it either fails with a
// known number, or stores sixteen finite figures that keep the identities of the formulas.
#include "core/comparison/evaluation.h"
#include "core/comparison/verdict.h"
#include "core/platform/runtimeerror.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Converts numbers with a fixed German locale, so results don't depend on the machine's settings.
// Dates and times give empty texts.
class GermanNumbers : public vardelin::Regional {
public:
    double textToDouble(const QString& text) const override {
        return vardelin::localeTextToDouble(m_locale, text);
    }
    QString doubleToText(double value) const override {
        return vardelin::localeDoubleToText(m_locale, value);
    }
    QString dateText(const QDate&) const override { return {}; }
    QString timeText(const QTime&) const override { return {}; }

private:
    QLocale m_locale{QLocale::German, QLocale::Germany};
};

// Aborts instead of using assert, so that the checks also hold in builds with NDEBUG; the fuzzer
// reports the abort as a crash.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Compares with ==, without a tolerance, so the evaluation must do the same operations on the same
// values; a rearranged formula could round differently and abort here. For example, 300 a month
// over 36 months gives a lease total of 10800; with fuel of 3600 the total is 14400, or 400 a
// month.
void checkVehicle(double leaseMonth, double fuel, double leaseTotal, double total, double fuelMonth,
                  double costMonth, double litresMonth, double litres, double months) {
    // Also catches a month count of zero that got through: the divisions below would then have
    // given infinity or NaN.
    for (const double figure :
         {leaseMonth, fuel, leaseTotal, total, fuelMonth, costMonth, litresMonth, litres}) {
        check(std::isfinite(figure));
    }
    check(leaseTotal == leaseMonth * months);
    check(total == fuel + leaseTotal);
    check(fuelMonth == fuel / months);
    check(costMonth == total / months);
    check(litresMonth == litres / months);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const GermanNumbers regional;
    // Empty parts are kept, so an empty line still fills its place and the later texts don't move
    // up.
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split(QLatin1Char('\n'));
    // Lines after the twelfth are dropped and missing ones become "1", so a short input can still
    // reach the formulas: five lines are followed by seven ones.
    QStringList texts = parts.mid(0, 12);
    while (texts.size() < 12) {
        texts << QStringLiteral("1");
    }
    const vardelin::VehicleTexts v1{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    const vardelin::VehicleTexts v2{texts[6], texts[7], texts[8], texts[9], texts[10], texts[11]};
    vardelin::Figures f;
    try {
        vardelin::computeFigures(v1, v2, regional, f);
    } catch (const vardelin::RuntimeError& error) {
        const int n = error.number();
        // These four numbers are the accepted failures; any other aborts. After a failure the
        // figures are not looked at.
        check(n == vardelin::TypeMismatch || n == vardelin::Overflow ||
              n == vardelin::DivisionByZero || n == vardelin::InvalidOperation);
        return 0;
    }
    // The sixth text of each vehicle is its number of months, converted again here in the same way
    // to check the figures against it.
    checkVehicle(f.LeasingrateMonat1, f.KraftstoffKosten1, f.LeasingrateGesamt1, f.Gesamtkosten1,
                 f.KraftstoffKostenMonat1, f.KostenMonat1, f.LiterMonat1, f.LiterGesamt1,
                 regional.textToDouble(texts[5]));
    checkVehicle(f.LeasingrateMonat2, f.KraftstoffKosten2, f.LeasingrateGesamt2, f.Gesamtkosten2,
                 f.KraftstoffKostenMonat2, f.KostenMonat2, f.LiterMonat2, f.LiterGesamt2,
                 regional.textToDouble(texts[11]));
    // What the window would show: at most two characters after the first comma.
    const QString shown = vardelin::cutToTwoDecimals(regional.doubleToText(f.Gesamtkosten1));
    const qsizetype comma = shown.indexOf(QLatin1Char(','));
    // A text without a comma passes. For "12,34" the comma is at 2 and the size is 5, which leaves
    // 2 characters.
    check(comma < 0 || shown.size() - comma - 1 <= 2);
    return 0;
}
