// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/comparison/evaluation.h"
#include "core/comparison/figures.h"
#include "core/environment/osversion.h"
#include "gui/services/platform.h"
#include "gui/state/programstate.h"
#include "gui/toolkit/form.h"
#include "gui/vardelin/vardelinwindow.h"

#include <optional>

namespace vardelin {

// The comparison form: its state lives as long as the program, its window only while loaded.
class Vardelin : public Form {
    Q_OBJECT
public:
    Vardelin(Platform& platform, ProgramState& state);

    // The calculator that the form found when it was loaded, if any.
    const std::optional<QString>& calculatorFile() const { return m_calculatorFile; }
    // Adds logText() to the program's log.
    void writeLog();
    // The system's version, asked once.
    std::int32_t osVersion();

    // The names the column heads show; the window must be loaded.
    void showVehicleNames(const QString& name1, const QString& name2);

    // The window's controls while loaded, else null.
    VardelinWindow* controls() const { return static_cast<VardelinWindow*>(window()); }
    const QString& logText() const { return m_logText; }
    const Figures& figures() const { return m_figures; }

    // Its commands.
    void evaluate();       // "Auswerten"
    void newCalculation(); // "Neue Berechnung"
    void print();          // "Drucken"
    void openCalculator();
    void openLog(); // the log picture
    // Every input box handles its key presses and changes the same way.
    void boxKeyPressed(int number, int keyAscii);
    void boxChanged();

signals:
    // F2 or a double-click on a column head: the names to edit, as the heads show them.
    void renameRequested(const QString& name1, const QString& name2);
    // "Neue Berechnung": the naming window is wanted, before this window hides.
    void namesWanted();

protected:
    FormWindow* createWindow() override;
    void onLoad() override;

private:
    VehicleTexts vehicleTexts(int first) const;
    // Sets verdictShown once the verdict label is shown.
    void showVerdict(bool& verdictShown);
    void rename();

    Platform& m_platform;
    ProgramState& m_state;
    std::optional<QString> m_calculatorFile;
    OsVersionCache m_osVersion;
    Figures m_figures;
    QString m_logText;
};

} // namespace vardelin
