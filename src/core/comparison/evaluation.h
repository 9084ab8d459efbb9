// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/comparison/figures.h"
#include "core/platform/regional.h"

#include <QString>

namespace vardelin {

// One vehicle's six input texts, as typed.
struct VehicleTexts {
    QString price;       // list price, €
    QString rate;        // monthly lease rate in per cent of the list price
    QString distance;    // km over the whole lease
    QString consumption; // l per 100 km
    QString fuelPrice;   // € per litre
    QString months;      // lease period
};

// True when any of the twelve texts is exactly empty (blanks are content).
bool anyFieldEmpty(const VehicleTexts& vehicle1, const VehicleTexts& vehicle2);

// Computes the sixteen figures in their fixed order, converting each text where it is first used
// and storing each figure as soon as it is done. A text that is no number throws TypeMismatch; a
// step that overflows, divides by zero or has no result throws Overflow, DivisionByZero or
// InvalidOperation, and the figures computed so far stay stored.
void computeFigures(const VehicleTexts& vehicle1, const VehicleTexts& vehicle2,
                    const Regional& regional, Figures& figures);

} // namespace vardelin
