// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison/verdict.h"

namespace vardelin {

PairColours pairColours(double vehicle1, double vehicle2) {
    if (vehicle1 > vehicle2) {
        return {DearerRed, CheaperGreen};
    }
    if (vehicle2 > vehicle1) {
        return {CheaperGreen, DearerRed};
    }
    return {EqualBlue, EqualBlue};
}

QString verdictWord(ColorRef colour) {
    switch (colour) {
    case DearerRed:
        return QStringLiteral("teurer");
    case CheaperGreen:
        return QString::fromUtf8("günstiger");
    default:
        return QStringLiteral("gleich");
    }
}

QString cutToTwoDecimals(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? text : text.left(comma + 3);
}

Verdict verdictOf(double total1, double total2) {
    if (total1 > total2) {
        return Verdict::Vehicle1Dearer;
    }
    if (total2 > total1) {
        return Verdict::Vehicle2Dearer;
    }
    return Verdict::Equal;
}

QString verdictTitle(Verdict verdict, const QString& typ1, const QString& typ2) {
    const QString prefix = QStringLiteral("Vardelin    ");
    switch (verdict) {
    case Verdict::Vehicle1Dearer:
        return prefix + typ2 + QStringLiteral(" ist rentabler !!!");
    case Verdict::Vehicle2Dearer:
        return prefix + typ1 + QStringLiteral(" ist rentabler !!!");
    case Verdict::Equal:
        break;
    }
    return prefix + typ1 + QStringLiteral(" und ") + typ2 + QStringLiteral(" sind identisch !!!");
}

QString evaluationLogText(const QString& typ1, const QString& typ2, const QString& title) {
    return QStringLiteral(" wurde eine Berechnung ausgeführt. Fahrzeug 1 = ") + typ1 +
           QStringLiteral(" Fahrzeug 2 = ") + typ2 + QStringLiteral(" >>> ") + title;
}

} // namespace vardelin
