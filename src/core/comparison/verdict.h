// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/colorref.h"

#include <QString>

namespace vardelin {

inline constexpr ColorRef DearerRed = 0x0000FF;
inline constexpr ColorRef CheaperGreen = 0x00C000;
inline constexpr ColorRef EqualBlue = 0xFF0000;

struct PairColours {
    ColorRef vehicle1;
    ColorRef vehicle2;
};

// The larger value red, the smaller green, equal values blue; strict comparison of the values.
PairColours pairColours(double vehicle1, double vehicle2);

// What a colour tells, for those who do not see it: "teurer", "günstiger" or "gleich".
QString verdictWord(ColorRef colour);

// Keeps the first comma and at most two characters after it; never rounds, never pads.
QString cutToTwoDecimals(const QString& text);

enum class Verdict { Vehicle1Dearer, Vehicle2Dearer, Equal };
Verdict verdictOf(double total1, double total2);

// "Vardelin    " and the cheaper vehicle, or both when they cost the same.
QString verdictTitle(Verdict verdict, const QString& typ1, const QString& typ2);
QString evaluationLogText(const QString& typ1, const QString& typ2, const QString& title);

} // namespace vardelin
