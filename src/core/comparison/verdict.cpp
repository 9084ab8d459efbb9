// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison/verdict.h"

#include "core/texts/coretexts.h"

namespace vardelin {

// Turns the two values of a pair into mirrored ranks, and a rank into what is shown for it: a
// colour, a word or, for the total costs, a title. No function here keeps state, so they can be
// called in any order.
PairRanks pairRanks(double vehicle1, double vehicle2) {
    if (vehicle1 > vehicle2) {
        return {Rank::Dearer, Rank::Cheaper};
    }
    if (vehicle2 > vehicle1) {
        return {Rank::Cheaper, Rank::Dearer};
    }
    // Also the result when either value is NaN, since both comparisons are then false.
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
        return texts::DearerWord;
    case Rank::Cheaper:
        return texts::CheaperWord;
    case Rank::Equal:
        break;
    }
    return texts::EqualWord;
}

QString cutToTwoDecimals(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // The 3 covers the comma and two characters: "12,3456" has its comma at 2 and becomes "12,34",
    // while "12,3" is shorter than the cut and stays whole.
    return comma < 0 ? text : text.left(comma + 3);
}

QString verdictTitle(Rank total1, const QString& typ1, const QString& typ2) {
    const QString& prefix = texts::VerdictTitlePrefix;
    switch (total1) {
    case Rank::Dearer:
        // The rank is vehicle 1's, so Dearer means that vehicle 2 is the one to name.
        return prefix + typ2 + texts::MoreProfitable;
    case Rank::Cheaper:
        return prefix + typ1 + texts::MoreProfitable;
    case Rank::Equal:
        break;
    }
    return prefix + typ1 + texts::BothAnd + typ2 + texts::BothIdentical;
}

QString evaluationLogText(const QString& typ1, const QString& typ2, const QString& title) {
    return texts::EvaluationEntry + typ1 + texts::EvaluationEntryVehicle2 + typ2 +
           texts::EvaluationEntryTitle + title;
}

} // namespace vardelin
