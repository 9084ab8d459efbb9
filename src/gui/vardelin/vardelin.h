// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/activitylog/activitylog.h"
#include "core/comparison/evaluation.h"
#include "core/comparison/figures.h"
#include "core/environment/osversion.h"
#include "core/platform/platform.h"
#include "gui/toolkit/form.h"
#include "gui/vardelin/vardelinwindow.h"

#include <optional>

namespace vardelin {

class Fahrzeugtypeingabe;

// The comparison form: its state lives as long as the program, its window only while loaded.
class Vardelin : public Form {
    Q_OBJECT
public:
    explicit Vardelin(Platform& platform);
    void setFahrzeugtypeingabe(Fahrzeugtypeingabe* form) { m_fahrzeugtypeingabe = form; }

    // Public members of the form.
    bool Programmläuft = false;
    std::optional<QString> CalcFilename;
    void Logschreiben();
    std::int32_t GetOSVersion();

    // The names the column heads show; the window must be loaded.
    void showVehicleNames(const QString& name1, const QString& name2);

    // The window's controls while loaded, else null.
    VardelinWindow* controls() const { return static_cast<VardelinWindow*>(window()); }
    const QString& logText() const { return LogText; }
    const Figures& figures() const { return m_figures; }

    // Handlers.
    void Command1_Click(); // "Auswerten"
    void Command2_Click(); // "Neue Berechnung"
    void Command3_Click(); // "Drucken"
    void Command4_Click(); // calculator
    void Picture1_DblClick();
    // Every input box handles its key presses and changes the same way.
    void Text_KeyPress(int number, int keyAscii);
    void Text_Change();

signals:
    // F2 or a double-click on a column head: the names to edit, as the heads show them.
    void renameRequested(const QString& name1, const QString& name2);

protected:
    FormWindow* createWindow() override;
    void Form_Load() override;

private:
    VehicleTexts vehicleTexts(int first) const;
    // Sets verdictShown once the verdict label is shown.
    void showVerdict(bool& verdictShown);
    void rename();

    Platform& m_platform;
    ActivityLog m_log;
    Fahrzeugtypeingabe* m_fahrzeugtypeingabe = nullptr;
    OsVersionCache m_osVersion;
    Figures m_figures;
    QString LogText;
};

} // namespace vardelin
