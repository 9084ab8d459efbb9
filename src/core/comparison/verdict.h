// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/colorref.h"

#include <QString>

namespace vardelin {

inline constexpr ColorRef DearerRed = 0x0000FF;
inline constexpr ColorRef CheaperGreen = 0x00C000;
inline constexpr ColorRef EqualBlue = 0xFF0000;

// How a figure compares with its partner in the other vehicle's column. Its colour, its word and
// its description follow from it.
enum class Rank { Dearer, Cheaper, Equal };

struct PairRanks {
    Rank vehicle1;
    Rank vehicle2;
};

// The larger value dearer, the smaller cheaper; strict comparison of the values.
PairRanks pairRanks(double vehicle1, double vehicle2);

// Dearer red, cheaper green, equal blue.
ColorRef rankColour(Rank rank);

// What the colour tells, for those who do not see it: "teurer", "günstiger" or "gleich".
QString rankWord(Rank rank);

// Keeps the first comma and at most two characters after it; never rounds, never pads.
QString cutToTwoDecimals(const QString& text);

// "Vardelin    " and the cheaper vehicle, or both when they cost the same; `total1` is the rank
// of vehicle 1's total costs.
QString verdictTitle(Rank total1, const QString& typ1, const QString& typ2);
QString evaluationLogText(const QString& typ1, const QString& typ2, const QString& title);

} // namespace vardelin
