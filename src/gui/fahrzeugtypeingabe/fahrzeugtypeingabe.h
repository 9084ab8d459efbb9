// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabewindow.h"
#include "gui/services/platform.h"
#include "gui/state/programstate.h"
#include "gui/toolkit/form.h"

namespace vardelin {

// The naming form: the program's start-up window, where the two vehicles get their names.
class Fahrzeugtypeingabe : public Form {
    Q_OBJECT
public:
    Fahrzeugtypeingabe(Platform& platform, ProgramState& state);

    // Loads the window with these names in its boxes and shows it.
    void editNames(const QString& name1, const QString& name2);

    FahrzeugtypeingabeWindow* controls() const {
        return static_cast<FahrzeugtypeingabeWindow*>(window());
    }

    // Its commands and the boxes' keys and double-clicks.
    void end();          // "Ende"
    void confirmNames(); // "Weiter  ---->"
    void name1KeyPressed(int keyAscii);
    void name2KeyPressed(int keyAscii);
    void fillDefaultName1();
    void fillDefaultName2();

signals:
    // "Weiter  ---->" with two good names, before the window goes.
    void vehiclesNamed(const QString& name1, const QString& name2);

protected:
    FormWindow* createWindow() override;
    void onLoad() override;

private:
    Platform& m_platform;
    ProgramState& m_state;
};

} // namespace vardelin
