// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/vardelin/vardelinwindow.h"

#include "gui/texts/guitexts.h"
#include "gui/toolkit/design.h"
#include "gui/toolkit/pictures.h"
#include "gui/vardelin/figurewording.h"

namespace vardelin {

namespace {

// Builds the comparison window from fixed design coordinates. Two tables, one for the input rows
// and one for the result rows, drive the loops that create most of the controls, and the
// constructor runs the create steps in an order that later steps rely on. The result table ties
// each pair of labels to two members of Figures, so an evaluation can fill the grid by walking
// resultPairs(). A caption change on a column head renews the spoken names of the boxes and the
// descriptions of the figures. Ranks are kept in a map and reach the descriptions when
// describeFigures() next runs.
constexpr ColorRef LightGrey = colorRef(224, 224, 224);
constexpr ColorRef Red = colorRef(255, 0, 0);
constexpr ColorRef Blue = colorRef(0, 0, 255);
constexpr ColorRef Black = colorRef(0, 0, 0);
constexpr ColorRef White = colorRef(255, 255, 255);

struct InputRow {
    // Held by reference, so the row points at the text object instead of copying it; that object
    // must live as long as the table.
    const QString& caption;
    const char* label;
    // Box numbers, used as the index into m_text and as the digits of the object name: 11 gives
    // "Text11".
    int vehicle1;
    int vehicle2;
    // In twips, 15 to a pixel at 96 dpi: the step of 360 from one row to the next is 24 pixels.
    int top;
};

// The first five rows pair box n with n + 5, but the months row pairs 11 with 12, and
// Vardelin::vehicleTexts() relies on exactly this numbering. Every number from 1 to 12 must occur
// once, since a box left out stays a null pointer that text() hands to its callers.
const InputRow InputRows[] = {
    {texts::ListPriceCaption, "Label1", 1, 6, 1245},
    {texts::LeaseRateCaption, "Label2", 2, 7, 1605},
    {texts::DistanceCaption, "Label3", 3, 8, 1965},
    {texts::ConsumptionCaption, "Label4", 4, 9, 2325},
    {texts::FuelPriceCaption, "Label5", 5, 10, 2685},
    {texts::MonthsCaption, "Label16", 11, 12, 3045},
};

using W = VardelinWindow;

struct ResultValue {
    const char* name;
    Label* W::*member; // where the window keeps it
    // Says which figure to read, not its value: the evaluation applies it to its own Figures
    // object, as in f.*pair.figure1.
    double Figures::*figure;
    int width;
};

struct ResultRow {
    const QString& caption;
    const char* captionLabel;
    int captionLeft;
    int captionTop;
    // Kept apart from captionTop because the two differ by 10 to 60 twips from row to row, so
    // neither can be derived from the other.
    int valueTop;
    ResultValue vehicle1;
    ResultValue vehicle2;
    const char* separator;
    int separatorWidth;
    std::size_t compared; // the row's place in the order in which the verdict compares them
};

// Top to bottom; the control arrays' index 1 is the top row, 2 the second, 0 the third. Each row:
// heading and its label, heading left and top, value top; the value of vehicle 1 and of vehicle 2
// (object name, member, figure, width); separator and width; the row's place
// in the order of comparison.
// clang-format off
const ResultRow ResultRows[] = {
    {texts::LitresPerMonthCaption, "Label30_1", 120, 4230, 4260,
     {"Label28_1", &W::m_litresPerMonthVehicle1, &Figures::LiterMonat1, 1320},
     {"Label29_1", &W::m_litresPerMonthVehicle2, &Figures::LiterMonat2, 1335}, "Label33_1", 735, 6},
    {texts::LitresInAllCaption, "Label30_2", 120, 4590, 4605,
     {"Label28_2", &W::m_litresInAllVehicle1, &Figures::LiterGesamt1, 1320},
     {"Label29_2", &W::m_litresInAllVehicle2, &Figures::LiterGesamt2, 1335}, "Label33_2", 705, 7},
    {texts::FuelCostPerMonthCaption, "Label30_0", 120, 4935, 4965,
     {"Label28_0", &W::m_fuelCostPerMonthVehicle1, &Figures::KraftstoffKostenMonat1, 1335},
     {"Label29_0", &W::m_fuelCostPerMonthVehicle2, &Figures::KraftstoffKostenMonat2, 1335}, "Label33_0", 735, 3},
    {texts::FuelCostCaption, "Label12", 135, 5310, 5325,
     {"Label8", &W::m_fuelCostVehicle1, &Figures::KraftstoffKosten1, 1335},
     {"Label10", &W::m_fuelCostVehicle2, &Figures::KraftstoffKosten2, 1335}, "Label34", 735, 4},
    {texts::LeaseRatePerMonthCaption, "Label15", 90, 5655, 5685,
     {"Label13", &W::m_leaseRatePerMonthVehicle1, &Figures::LeasingrateMonat1, 1335},
     {"Label14", &W::m_leaseRatePerMonthVehicle2, &Figures::LeasingrateMonat2, 1335}, "Label31", 735, 1},
    {texts::LeaseRateInAllCaption, "Label17", 90, 6015, 6045,
     {"Label18", &W::m_leaseRateInAllVehicle1, &Figures::LeasingrateGesamt1, 1335},
     {"Label19", &W::m_leaseRateInAllVehicle2, &Figures::LeasingrateGesamt2, 1335}, "Label32", 735, 2},
    {texts::CostPerMonthCaption, "Label27", 90, 6390, 6405,
     {"Label25", &W::m_costPerMonthVehicle1, &Figures::KostenMonat1, 1335},
     {"Label26", &W::m_costPerMonthVehicle2, &Figures::KostenMonat2, 1335}, "Label35", 735, 5},
    {texts::TotalCostCaption, "Label20", 90, 6705, 6765,
     {"Label9", &W::m_totalCostVehicle1, &Figures::Gesamtkosten1, 1335},
     {"Label11", &W::m_totalCostVehicle2, &Figures::Gesamtkosten2, 1335}, "Label36", 735, 0},
};
// clang-format on

// "Listenpreis in €: Golf": what a screen reader says for a box, the vehicle named as its column
// head shows it ("Listenpreis in €: Fahrzeug 1" while the head is blank).
QString forVehicle(const QString& rowCaption, const Label* head, int vehicle) {
    // Trimmed only for this test, so a head of nothing but spaces counts as blank. This branch
    // adds no space of its own; the gap before the vehicle has to come from ForVehicle.
    if (head->caption().trimmed().isEmpty()) {
        return rowCaption + texts::ForVehicle.arg(vehicle);
    }
    return rowCaption + QLatin1Char(' ') + head->caption();
}

} // namespace

VardelinWindow::VardelinWindow()
    : FormWindow(QStringLiteral("Vardelin"), texts::ProgramName, {twips(7560), twips(7785)}) {
    FigureWording::installAccessibility();
    setFont(sansSerif(8.25));
    setWindowIcon(picture(QStringLiteral(":/pictures/vardelin.svg")));
    // Created in this order, which is also the order of the children that a screen reader walks.
    createHeadArea();
    createColumnHeads();
    createInputGrid();
    createCommands();
    createResultGrid();
    createDifferenceRow();
    // Needs the evaluate button, so it cannot move above createCommands().
    m_announcement = new VerdictAnnouncement(this, m_evaluateButton);
    // Reads the heads and writes to boxes, figures, differences, buttons and pictures through
    // their pointers, so every create step must be done by now.
    nameForAccessibility();
    chainTabOrder();
    text(1)->setFocus();
}

void VardelinWindow::createHeadArea() {
    // The caption is only a placeholder: Vardelin::onLoad() replaces it with the program's name,
    // version and date.
    m_programInformation = label(QStringLiteral("Label39"), twipsRect(120, 180, 1995, 840),
                                 QStringLiteral("Label39"), font());
    m_programInformation->setForeColor(Blue);
    m_programInformation->setSingleBorder();
    m_programInformation->setCentred();
    m_leasingPicture = new PictureBox(QStringLiteral("Picture2"), this);
    m_leasingPicture->setGeometry(twipsRect(2115, 180, 1740, 840));
    m_leasingPicture->setPicture(QStringLiteral(":/pictures/leasing.svg"), QSize(113, 57));
    m_logPicture = new PictureBox(QStringLiteral("Picture1"), this);
    m_logPicture->setGeometry(twipsRect(4185, 165, 300, 450));
    m_logPicture->setPicture(QStringLiteral(":/pictures/log.svg"), QSize(16, 15));
    // Has neither text nor shortcut and sits on no button; the picture's signal triggers it, and
    // the form listens to the action alone.
    m_openLogAction = command({}, {}, {});
    connect(m_logPicture, &PictureBox::doubleClicked, m_openLogAction, &QAction::trigger);
    // Starts with the hint alone; Vardelin::onLoad() sets it again with the makers' notice on a
    // second line.
    m_separatorHint = label(QStringLiteral("Label23"), twipsRect(4485, 165, 2985, 450),
                            texts::SeparatorHint, font());
    m_separatorHint->setForeColor(Red);
    m_separatorHint->setSingleBorder();
    m_separatorHint->setCentred();
}

void VardelinWindow::createColumnHeads() {
    const QFont bold = sansSerif(8.25, true);
    // label() sets the caption before the connections below exist, so creating a head runs neither
    // nameBoxes() nor describeFigures(). Both would go through null pointers here, as no box or
    // figure has been made yet.
    m_headVehicle1 = label(QStringLiteral("Label6"), twipsRect(4110, 765, 1335, 495), {}, bold);
    m_headVehicle2 = label(QStringLiteral("Label7"), twipsRect(6150, 765, 1335, 495), {}, bold);
    m_renameAction = command({}, {}, QKeySequence(Qt::Key_F2));
    for (Label* head : {m_headVehicle1, m_headVehicle2}) {
        head->setCentred();
        head->setToolTip(texts::RenameTip);
        connect(head, &Label::doubleClicked, m_renameAction, &QAction::trigger);
        // The boxes and figures are named by the vehicles' names as the heads show them.
        connect(head, &Label::captionChanged, this, &VardelinWindow::nameBoxes);
        connect(head, &Label::captionChanged, this, &VardelinWindow::describeFigures);
    }
}

void VardelinWindow::createInputGrid() {
    const QFont bold = sansSerif(8.25, true);
    for (const InputRow& row : InputRows) {
        label(QString::fromLatin1(row.label), twipsRect(120, row.top, 3705, 285), row.caption,
              bold);
        for (const int number : {row.vehicle1, row.vehicle2}) {
            auto* box = new TextBox(QStringLiteral("Text%1").arg(number), this);
            // Box 1 sits 15 twips above its heading, at 1230 instead of 1245; the other eleven
            // share the top of their row.
            const int top = number == 1 ? 1230 : row.top;
            box->setGeometry(twipsRect(number == row.vehicle1 ? 4110 : 6150, top, 1335, 285));
            box->setFont(bold);
            // The number is the index, which is why the array has 13 places for twelve boxes;
            // place 0 stays null.
            m_text.at(static_cast<std::size_t>(number)) = box;
        }
    }
    text(1)->setBackColor(White);
}

void VardelinWindow::createCommands() {
    const QFont bold = sansSerif(8.25, true);
    m_newCalculationButton = new CommandButton(QStringLiteral("Command2"), this);
    m_newCalculationButton->setGeometry(twipsRect(135, 3390, 1815, 735));
    m_newCalculationAction = command(texts::NewCalculationCommand, texts::NewCalculationTip,
                                     QKeySequence(Qt::CTRL | Qt::Key_N));
    m_newCalculationAction->setIcon(picture(QStringLiteral(":/pictures/new.svg")));
    // The button takes its text, icon, tool tip and enabled state from the action, so later
    // changes belong on the action, not on the button.
    m_newCalculationButton->setDefaultAction(m_newCalculationAction);
    m_newCalculationButton->setIconSize(QSize(16, 16));
    m_printButton = new CommandButton(QStringLiteral("Command3"), this);
    m_printButton->setGeometry(twipsRect(2055, 3405, 1815, 735));
    m_printAction =
        command(texts::PrintCommand, texts::PrintTip, QKeySequence(Qt::CTRL | Qt::Key_P));
    m_printAction->setIcon(picture(QStringLiteral(":/pictures/print.svg")));
    // There is no result to print yet. showVerdict() enables the action, and any edit in a box or
    // a new calculation disables it again, which also stops Ctrl+P.
    m_printAction->setEnabled(false);
    m_printButton->setDefaultAction(m_printAction);
    m_printButton->setIconSize(QSize(16, 16));
    m_evaluateButton = new CommandButton(QStringLiteral("Command1"), this);
    m_evaluateButton->setGeometry(twipsRect(4110, 3405, 3375, 735));
    m_evaluateAction = command(texts::EvaluateCommand, texts::EvaluateTip, {});
    m_evaluateAction->setIcon(picture(QStringLiteral(":/pictures/evaluate.svg")));
    m_evaluateButton->setDefaultAction(m_evaluateAction);
    m_evaluateButton->setIconSize(QSize(16, 16));
    m_evaluateButton->setFont(sansSerif(12, true));
    for (CommandButton* button : {m_newCalculationButton, m_printButton}) {
        button->setFont(bold);
    }
    m_calculatorButton = new CommandButton(QStringLiteral("Command4"), this);
    m_calculatorButton->setGeometry(twipsRect(105, 7065, 495, 615));
    m_calculatorButton->setToolTip(texts::CalculatorTip);
    // This button has no action behind it: the form connects to its click directly. As it shows no
    // text, its spoken name is set in nameForAccessibility().
    m_calculatorButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_calculatorButton->setPicture(QStringLiteral(":/pictures/calculator.svg"), 32);
}

void VardelinWindow::createResultGrid() {
    const QFont bold = sansSerif(8.25, true);
    for (const ResultRow& row : ResultRows) {
        const QString& caption = row.caption;
        label(QString::fromLatin1(row.captionLabel),
              twipsRect(row.captionLeft, row.captionTop, 3705, 255), caption, bold);
        // Rows are created from top to bottom but stored by their place in the comparison: litres
        // per month is the first row on screen and goes to place 6, the total cost is the last and
        // goes to place 0. The places must be 0 to 7, each used once; a repeated one would leave
        // another pair with null labels, and at() throws for 8 or more.
        ResultPair& pair = m_resultPairs.at(row.compared);
        pair.figure1 = row.vehicle1.figure;
        pair.figure2 = row.vehicle2.figure;
        pair.caption = caption;
        // Evaluated from the right: the new label goes into the window's own member, then into the
        // pair. m_totalCostVehicle1 and resultPairs()[0].vehicle1 are therefore the same label.
        pair.vehicle1 = this->*row.vehicle1.member =
                            valueLabel(QString::fromLatin1(row.vehicle1.name), 4110, row.valueTop,
                                       row.vehicle1.width);
        pair.vehicle2 = this->*row.vehicle2.member =
                            valueLabel(QString::fromLatin1(row.vehicle2.name), 6150, row.valueTop,
                                       row.vehicle2.width);
        // The arrow between the figures only guides the eye. Marked before it shows its text, so
        // that no name ever reaches a screen reader, which may keep the first it hears.
        Label* arrow = label(QString::fromLatin1(row.separator),
                             twipsRect(5430, row.valueTop, row.separatorWidth, 255), {}, font());
        FigureWording::presentAsDecoration(arrow);
        arrow->setCaption(texts::RowSeparator);
    }
    // These two colours differ from the other figures only until an evaluation, when showVerdict()
    // calls setForeColor() on every figure. They must follow the loop, which creates the labels.
    m_leaseRatePerMonthVehicle2->setDesktopForeColor(QPalette::WindowText);
    m_totalCostVehicle1->setForeColor(Black);
}

void VardelinWindow::createDifferenceRow() {
    label(QStringLiteral("Label21"), twipsRect(720, 7245, 3060, 375), texts::DifferenceCaption,
          sansSerif(13.5, true));
    m_differenceUnderVehicle1 = label(QStringLiteral("Label22"), twipsRect(4110, 7245, 1335, 495),
                                      QStringLiteral("0"), sansSerif(18, true));
    m_differenceUnderVehicle2 = label(QStringLiteral("Label37"), twipsRect(6150, 7245, 1335, 495),
                                      QStringLiteral("0"), sansSerif(18, true));
    for (Label* difference : {m_differenceUnderVehicle1, m_differenceUnderVehicle2}) {
        difference->setBackColor(LightGrey);
        // Stays red after an evaluation too: rank colours go to the figures of the grid, while a
        // difference gets only its text and its rank.
        difference->setForeColor(Red);
        difference->setSingleBorder();
        difference->setCentred();
    }
    // Lies over both differences: it starts at 4110 and ends at 4110 + 3375 = 7485, the right edge
    // of the second one, 6150 + 1335.
    m_sameCost = label(QStringLiteral("Label38"), twipsRect(4110, 7245, 3375, 495), texts::SameCost,
                       designFont(QStringLiteral("Arial"), 15.75, true));
    m_sameCost->setForeColor(Blue);
    m_sameCost->setSingleBorder();
    m_sameCost->setCentred();
    // Hidden at the start because it would cover the two zeros; from the first verdict on,
    // showVerdict() leaves just one of the three labels visible.
    m_sameCost->hide();
}

// Names for those who do not see the pictures or the row headings.
void VardelinWindow::nameForAccessibility() {
    // The heads are still blank here, so the boxes get the numbered fallback names until the form
    // sets the heads' captions.
    nameBoxes();
    describeFigures();
    for (CommandButton* button : {m_evaluateButton, m_newCalculationButton, m_printButton}) {
        // The text comes from the default action, which createCommands() must have set before.
        button->setAccessibleName(button->text());
    }
    m_calculatorButton->setAccessibleName(texts::CalculatorName);
    m_logPicture->setAccessibleName(texts::LogPictureName);
    m_logPicture->setAccessibleDescription(texts::LogPictureDescription);
    m_leasingPicture->setAccessibleName(texts::ProgramName);
}

// The twelve boxes, then the commands and pictures.
void VardelinWindow::chainTabOrder() {
    QWidget* previous = nullptr;
    // Links each widget to the one before it. The first call has no predecessor and only remembers
    // its widget.
    const auto chain = [&previous](QWidget* next) {
        if (previous) {
            setTabOrder(previous, next);
        }
        previous = next;
    };
    // The Enter key follows the same array in Vardelin, so Tab and Enter agree: from box 5 to 11,
    // then to 6.
    for (const int number : InputOrder) {
        chain(text(number));
    }
    // The evaluate button comes first, since Enter in box 12, the last one, also leads to it.
    for (QWidget* next :
         std::initializer_list<QWidget*>{m_evaluateButton, m_logPicture, m_newCalculationButton,
                                         m_printButton, m_calculatorButton, m_leasingPicture}) {
        chain(next);
    }
}

// A command of the window. Its shortcut works while the window is active, and only while the
// command is enabled. No mnemonics, which would change the captions.
QAction* VardelinWindow::command(const QString& text, const QString& toolTip,
                                 const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setToolTip(toolTip);
    action->setShortcut(shortcut);
    // A shortcut works only for an action that belongs to a widget. Renaming is shown on no
    // button, so without this line F2 would do nothing.
    addAction(action);
    return action;
}

Label* VardelinWindow::label(const QString& name, QRect geometry, const QString& caption,
                             const QFont& font) {
    // The window is the parent and deletes the label, so callers that need no pointer, as for the
    // row headings, may drop the result.
    auto* created = new Label(name, this);
    created->setGeometry(geometry);
    created->setDesignFont(font);
    created->setCaption(caption);
    return created;
}

Label* VardelinWindow::valueLabel(const QString& name, int left, int top, int width) {
    Label* value =
        label(name, twipsRect(left, top, width, 255), QStringLiteral("0"), sansSerif(8.25, true));
    value->setBackColor(LightGrey);
    value->setSingleBorder();
    value->setCentred();
    return value;
}

// Changes the tool tip at once but not the description, so call describeFigures() after the last
// rank is set, as showVerdict() does. A later evaluation replaces the rank stored for the same
// label.
void VardelinWindow::setRank(Label* figure, Rank rank) {
    m_ranks.insert_or_assign(figure, rank);
    figure->setToolTip(rankWord(rank));
}

// Renames all twelve boxes whichever head has changed, so the slot needs no argument to tell the
// columns apart.
void VardelinWindow::nameBoxes() {
    for (const InputRow& row : InputRows) {
        text(row.vehicle1)->setAccessibleName(forVehicle(row.caption, m_headVehicle1, 1));
        text(row.vehicle2)->setAccessibleName(forVehicle(row.caption, m_headVehicle2, 2));
    }
}

void VardelinWindow::describeFigures() {
    // Tool tip and description both come from the rank, so the two always say the same.
    const auto describe = [this](Label* figure, const QString& caption, const Label* head) {
        QString description = caption + QLatin1Char(' ') + head->caption();
        // Looked up with find() because operator[] would insert a default rank for a figure not
        // yet evaluated, and its description would then claim a verdict. Without an entry the text
        // ends after the vehicle's name.
        if (const auto rank = m_ranks.find(figure); rank != m_ranks.end()) {
            description += QStringLiteral(", ") + rankWord(rank->second);
        }
        FigureWording::describe(figure, description);
    };
    for (const ResultPair& pair : m_resultPairs) {
        describe(pair.vehicle1, pair.caption, m_headVehicle1);
        describe(pair.vehicle2, pair.caption, m_headVehicle2);
    }
    // The differences are not part of m_resultPairs, so they are described separately, each with
    // the head of its own column.
    describe(m_differenceUnderVehicle1, texts::DifferenceCaption, m_headVehicle1);
    describe(m_differenceUnderVehicle2, texts::DifferenceCaption, m_headVehicle2);
}

} // namespace vardelin
