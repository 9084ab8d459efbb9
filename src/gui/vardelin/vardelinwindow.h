// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/comparison/figures.h"
#include "core/comparison/verdict.h"
#include "gui/toolkit/commandbutton.h"
#include "gui/toolkit/form.h"
#include "gui/toolkit/label.h"
#include "gui/toolkit/picturebox.h"
#include "gui/toolkit/textbox.h"
#include "gui/vardelin/verdictannouncement.h"

#include <QAction>
#include <array>
#include <map>

namespace vardelin {

// The comparison window with every control at its design values. Controls keep their designer
// names as object names ("Label28_0" for Label28(0)).
class VardelinWindow : public FormWindow {
    Q_OBJECT
public:
    VardelinWindow();

    // One row of the result grid: the labels of both vehicles and the figures they show.
    struct ResultPair {
        Label* vehicle1;
        Label* vehicle2;
        double Figures::*figure1;
        double Figures::*figure2;
        QString caption; // the row's heading
    };
    // The eight rows in the order in which the verdict compares them, the total costs first.
    const std::array<ResultPair, 8>& resultPairs() const { return m_resultPairs; }

    // What a figure's colour tells the eye, as a word ("teurer", "günstiger", "gleich") in its
    // tool tip and in its description; describeFigures() brings the descriptions up to date.
    void setRank(Label* figure, Rank rank);
    // Each figure and difference is described for a screen reader by its row, the vehicle's name
    // as its column head shows it and, after an evaluation, the word of its rank. Its name is the
    // figure itself.
    void describeFigures();
    // Each box is named by its row and the vehicle's name as its column head shows it.
    void nameBoxes();

    // Text1 to Text12 by number.
    TextBox* text(int number) const { return m_text.at(static_cast<std::size_t>(number)); }
    // The twelve boxes in the order of the focus chain: vehicle 1 down, then vehicle 2 down.
    static constexpr std::array<int, 12> InputOrder = {1, 2, 3, 4, 5, 11, 6, 7, 8, 9, 10, 12};

    // The controls, named by their role; each keeps its design name as its object name, by which
    // the tests and the design find it (designnames.md beside this file maps the one to the other).
    VerdictAnnouncement* m_announcement = nullptr; // the verdict, for a screen reader
    Label* m_headVehicle1 = nullptr;               // column heads: the vehicles' names
    Label* m_headVehicle2 = nullptr;
    Label* m_litresPerMonthVehicle1 = nullptr; // the result grid, top to bottom
    Label* m_litresPerMonthVehicle2 = nullptr;
    Label* m_litresInAllVehicle1 = nullptr;
    Label* m_litresInAllVehicle2 = nullptr;
    Label* m_fuelCostPerMonthVehicle1 = nullptr;
    Label* m_fuelCostPerMonthVehicle2 = nullptr;
    Label* m_fuelCostVehicle1 = nullptr; // over the whole lease
    Label* m_fuelCostVehicle2 = nullptr;
    Label* m_leaseRatePerMonthVehicle1 = nullptr;
    Label* m_leaseRatePerMonthVehicle2 = nullptr;
    Label* m_leaseRateInAllVehicle1 = nullptr;
    Label* m_leaseRateInAllVehicle2 = nullptr;
    Label* m_costPerMonthVehicle1 = nullptr; // average cost per month
    Label* m_costPerMonthVehicle2 = nullptr;
    Label* m_totalCostVehicle1 = nullptr;
    Label* m_totalCostVehicle2 = nullptr;
    Label* m_differenceUnderVehicle1 = nullptr; // the three verdict labels
    Label* m_differenceUnderVehicle2 = nullptr;
    Label* m_sameCost = nullptr;           // "Ausgaben identisch"
    Label* m_separatorHint = nullptr;      // the hint on the decimal separator
    Label* m_programInformation = nullptr; // name, version and date of the program
    // The window's commands, each one object for its shortcut, enabled state and tool tip; the
    // buttons show them, and a shortcut works only while its command is enabled.
    QAction* m_evaluateAction = nullptr;       // "Auswerten", on m_evaluateButton
    QAction* m_newCalculationAction = nullptr; // "Neue Berechnung", Ctrl+N
    QAction* m_printAction = nullptr;          // "Drucken", Ctrl+P
    QAction* m_renameAction = nullptr;         // F2, or a double-click on a column head
    QAction* m_openLogAction = nullptr;        // a double-click, Enter or Space on the log picture

    CommandButton* m_evaluateButton = nullptr;
    CommandButton* m_newCalculationButton = nullptr;
    CommandButton* m_printButton = nullptr;
    CommandButton* m_calculatorButton = nullptr;
    PictureBox* m_logPicture = nullptr;
    PictureBox* m_leasingPicture = nullptr; // decoration

private:
    void createHeadArea();
    void createColumnHeads();
    void createInputGrid();
    void createCommands();
    QAction* command(const QString& text, const QString& toolTip, const QKeySequence& shortcut);
    void createResultGrid();
    void createDifferenceRow();
    void nameForAccessibility();
    void chainTabOrder();
    Label* label(const QString& name, QRect geometry, const QString& caption, const QFont& font);
    Label* valueLabel(const QString& name, int left, int top, int width);
    std::array<TextBox*, 13> m_text{};
    std::array<ResultPair, 8> m_resultPairs{};
    std::map<const Label*, Rank> m_ranks; // of the figures and differences ranked so far
};

} // namespace vardelin
