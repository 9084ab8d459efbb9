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

    VerdictAnnouncement* Announcement = nullptr; // the verdict, for a screen reader
    Label* Label6 = nullptr;                     // column head, vehicle 1
    Label* Label7 = nullptr;                     // column head, vehicle 2
    Label* Label8 = nullptr;                     // fuel cost over the lease
    Label* Label9 = nullptr;                     // total cost
    Label* Label10 = nullptr;
    Label* Label11 = nullptr;
    Label* Label13 = nullptr; // lease rate per month
    Label* Label14 = nullptr;
    Label* Label18 = nullptr; // lease rate in all
    Label* Label19 = nullptr;
    Label* Label22 = nullptr; // difference under vehicle 1
    Label* Label23 = nullptr; // separator hint
    Label* Label25 = nullptr; // average cost per month
    Label* Label26 = nullptr;
    Label* Label37 = nullptr;        // difference under vehicle 2
    Label* Label38 = nullptr;        // "Ausgaben identisch"
    Label* Label39 = nullptr;        // information block
    std::array<Label*, 3> Label28{}; // vehicle 1: index 1 litres/month, 2 litres, 0 fuel €/month
    std::array<Label*, 3> Label29{}; // vehicle 2, same rows
    // The window's commands, each one object for its shortcut, enabled state and tool tip; the
    // buttons show them, and a shortcut works only while its command is enabled.
    QAction* NewCalculationAction = nullptr; // "Neue Berechnung", Ctrl+N, on Command2
    QAction* PrintAction = nullptr;          // "Drucken", Ctrl+P, on Command3
    QAction* RenameAction = nullptr;         // F2, or a double-click on a column head
    QAction* OpenLogAction = nullptr;        // a double-click, Enter or Space on the log picture

    CommandButton* Command1 = nullptr; // "Auswerten"
    CommandButton* Command2 = nullptr; // "Neue Berechnung"
    CommandButton* Command3 = nullptr; // "Drucken"
    CommandButton* Command4 = nullptr; // calculator
    PictureBox* Picture1 = nullptr;    // log picture
    PictureBox* Picture2 = nullptr;    // decorative picture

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
