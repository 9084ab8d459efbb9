// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison/verdict.h"

namespace vardelin {

PairRanks pairRanks(double vehicle1, double vehicle2) {
    if (vehicle1 > vehicle2) {
        return {Rank::Dearer, Rank::Cheaper};
    }
    if (vehicle2 > vehicle1) {
        return {Rank::Cheaper, Rank::Dearer};
    }
    return {Rank::Equal, Rank::Equal};
}

ColorRef rankColour(Rank rank) {
    switch (rank) {
    case Rank::Dearer:
        return DearerRed;
    case Rank::Cheaper:
        return CheaperGreen;
    case Rank::Equal:
        break;
    }
    return EqualBlue;
}

QString rankWord(Rank rank) {
    switch (rank) {
    case Rank::Dearer:
        return QStringLiteral("teurer");
    case Rank::Cheaper:
        return QString::fromUtf8("günstiger");
    case Rank::Equal:
        break;
    }
    return QStringLiteral("gleich");
}

QString cutToTwoDecimals(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? text : text.left(comma + 3);
}

QString verdictTitle(Rank total1, const QString& typ1, const QString& typ2) {
    const QString prefix = QStringLiteral("Vardelin    ");
    switch (total1) {
    case Rank::Dearer:
        return prefix + typ2 + QStringLiteral(" ist rentabler !!!");
    case Rank::Cheaper:
        return prefix + typ1 + QStringLiteral(" ist rentabler !!!");
    case Rank::Equal:
        break;
    }
    return prefix + typ1 + QStringLiteral(" und ") + typ2 + QStringLiteral(" sind identisch !!!");
}

QString evaluationLogText(const QString& typ1, const QString& typ2, const QString& title) {
    return QStringLiteral(" wurde eine Berechnung ausgeführt. Fahrzeug 1 = ") + typ1 +
           QStringLiteral(" Fahrzeug 2 = ") + typ2 + QStringLiteral(" >>> ") + title;
}

} // namespace vardelin
