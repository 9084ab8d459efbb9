// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabe.h"
#include "gui/vardelin/vardelinwindow.h"

#include <QStringList>

// What the tests, the screenshot tool and the benchmarks type into the windows, and the two steps
// that type it. Free of Qt Test, so that the start-up benchmark loads no more than the program.
namespace vardelin::test {

// One vehicle's six inputs, top to bottom: list price, rate in per cent of it, kilometres over the
// lease, consumption per 100 km, fuel price, months.
// The worked example: 19 980 € in all.
inline const QStringList WorkedExample = {"30000", "1,5", "45000", "7", "1,2", "36"};
// The worked example at a list price of 20 000 €: 5 400 € cheaper in all.
inline const QStringList Cheaper = {"20000", "1,5", "45000", "7", "1,2", "36"};
// The worked example at a list price of 40 000 €: dearer in all.
inline const QStringList Dearer = {"40000", "1,5", "45000", "7", "1,2", "36"};
// A compact car that differs from the worked example in every row but distance and months.
inline const QStringList Compact = {"24500", "1,9", "45000", "6,1", "1,35", "36"};

// Types the two names into the naming window.
inline void typeNames(Fahrzeugtypeingabe& form, const QString& name1, const QString& name2) {
    form.controls()->m_vehicle1NameBox->setText(name1);
    form.controls()->m_vehicle2NameBox->setText(name2);
}

// Types the two names and presses "Weiter  ---->".
inline void nameVehicles(Fahrzeugtypeingabe& form, const QString& name1 = QStringLiteral("Kombi"),
                         const QString& name2 = QStringLiteral("Limousine")) {
    typeNames(form, name1, name2);
    form.controls()->m_onwardButton->click();
}

// The twelve inputs in the order of the focus chain: vehicle 1 down, vehicle 2 down.
inline void fill(VardelinWindow& window, const QStringList& texts) {
    qsizetype at = 0;
    for (const int number : VardelinWindow::InputOrder) {
        window.text(number)->setText(texts.value(at++));
    }
}

} // namespace vardelin::test
