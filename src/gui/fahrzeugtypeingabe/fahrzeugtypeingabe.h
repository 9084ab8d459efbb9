// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/activitylog/activitylog.h"
#include "core/platform/platform.h"
#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabewindow.h"
#include "gui/toolkit/form.h"

namespace vardelin {

class Vardelin;

// The naming form: the program's start-up window, where the two vehicles get their names.
class Fahrzeugtypeingabe : public Form {
    Q_OBJECT
public:
    Fahrzeugtypeingabe(Platform& platform, Vardelin& vardelin);

    // The names of vehicle 1 and 2; they outlive the window.
    QString Typ1;
    QString Typ2;

    // Loads the window with these names in its boxes and shows it.
    void editNames(const QString& name1, const QString& name2);

    FahrzeugtypeingabeWindow* controls() const {
        return static_cast<FahrzeugtypeingabeWindow*>(window());
    }

    // Handlers.
    void Command1_Click(); // "Ende"
    void Command2_Click(); // "Weiter  ---->"
    void Text1_KeyPress(int keyAscii);
    void Text2_KeyPress(int keyAscii);
    void Text1_DblClick();
    void Text2_DblClick();

signals:
    // "Weiter  ---->" with two good names, before the window goes.
    void vehiclesNamed(const QString& name1, const QString& name2);

protected:
    FormWindow* createWindow() override;
    void Form_Load() override;

private:
    Platform& m_platform;
    ActivityLog m_log;
    Vardelin& m_vardelin;
};

} // namespace vardelin
