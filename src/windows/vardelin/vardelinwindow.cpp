/*
 * Builds the comparison window, all of it in the constructor. Two tables describe the input and
 * result grids; loops turn their rows into labels and text boxes, placed in twips that are
 * converted to pixels. The result labels are created by object name and then looked up by that
 * name to fill the members. Names for screen readers and the tab order come last, since they need
 * the finished controls.
 */
#include "windows/vardelin/vardelinwindow.h"

#include "windows/toolkit/design.h"

namespace vardelin {

namespace {

constexpr ColorRef LightGrey = colorRef(224, 224, 224);
constexpr ColorRef Red = colorRef(255, 0, 0);
constexpr ColorRef Blue = colorRef(0, 0, 255);
constexpr ColorRef Black = colorRef(0, 0, 0);
constexpr ColorRef White = colorRef(255, 255, 255);

// The vehicle fields are text box numbers: 11 makes the box "Text11". The top is in twips.
struct InputRow {
    const char* caption;
    const char* label;
    int vehicle1;
    int vehicle2;
    int top;
};

// The numbers run down vehicle 1 and then vehicle 2, except for the last row with 11 and 12, so
// they are listed and not calculated. Rows lie 360 twips, or 24 pixels, apart.
const InputRow InputRows[] = {
    {"Listenpreis in €:", "Label1", 1, 6, 1245},
    {"Leasingrate in %:", "Label2", 2, 7, 1605},
    {"Kilometerleistung in km:", "Label3", 3, 8, 1965},
    {"Verbrauch in l/100 km:", "Label4", 4, 9, 2325},
    {"Literpreis Kraftsoff in €:", "Label5", 5, 10, 2685},
    {"Leasingzeitraum in Monaten:", "Label16", 11, 12, 3045},
};

// Besides the caption text, the strings are the object names of the row's four labels. Caption and
// values have separate tops because they are not quite level in the design.
struct ResultRow {
    const char* caption;
    const char* captionLabel;
    const char* vehicle1;
    const char* vehicle2;
    const char* separator;
    int captionLeft;
    int captionTop;
    int valueTop;
};

// Top to bottom; the control arrays' index 1 is the top row, 2 the second, 0 the third.
const ResultRow ResultRows[] = {
    {"Monatl.Krafstoffverbr. Liter:", "Label30_1", "Label28_1", "Label29_1", "Label33_1", 120, 4230,
     4260},
    {"Krafstoffverbr.im Leasingzeitraum in Liter:", "Label30_2", "Label28_2", "Label29_2",
     "Label33_2", 120, 4590, 4605},
    {"Schnitt monatl.Krafstoffverbr. €:", "Label30_0", "Label28_0", "Label29_0", "Label33_0", 120,
     4935, 4965},
    {"Krafstoffverbrauch im Leasingzeitraum in €:", "Label12", "Label8", "Label10", "Label34", 135,
     5310, 5325},
    {"Leasingrate monatlich in €:", "Label15", "Label13", "Label14", "Label31", 90, 5655, 5685},
    {"Leasingrate gesamt in €:", "Label17", "Label18", "Label19", "Label32", 90, 6015, 6045},
    {"Schnitt monatl. Kosten in €:", "Label27", "Label25", "Label26", "Label35", 90, 6390, 6405},
    {"Gesamtkosten im Leasingzeitraum:", "Label20", "Label9", "Label11", "Label36", 90, 6705, 6765},
};

// "Listenpreis in €: Fahrzeug 1": what a screen reader says for a box or a result.
QString forVehicle(const QString& rowCaption, int vehicle) {
    // arg() works on the literal alone, so the percent sign in "Leasingrate in %:" is never taken
    // for a placeholder.
    return rowCaption + QStringLiteral(" Fahrzeug %1").arg(vehicle);
}

} // namespace

// The controls are children of the window, which deletes them with itself. The client area of 7560
// by 7785 twips comes to 504 by 519 pixels.
VardelinWindow::VardelinWindow()
    : FormWindow(QStringLiteral("Vardelin"), QStringLiteral("Vardelin"),
                 {twips(7560), twips(7785)}) {
    // Must come first: the font() handed to labels further down is this one.
    setFont(sansSerif(8.25));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/vardelin.svg")));
    const QFont bold = sansSerif(8.25, true);

    // Head area.
    Label39 = label(QStringLiteral("Label39"), twipsRect(120, 180, 1995, 840),
                    QStringLiteral("Label39"), font());
    Label39->setForeColor(Blue);
    Label39->setSingleBorder();
    Label39->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Picture2 = new PictureBox(QStringLiteral("Picture2"), this);
    Picture2->setGeometry(twipsRect(2115, 180, 1740, 840));
    Picture2->setPicture(QStringLiteral(":/pictures/leasing.svg"), QSize(113, 57));
    Picture1 = new PictureBox(QStringLiteral("Picture1"), this);
    Picture1->setGeometry(twipsRect(4185, 165, 300, 450));
    Picture1->setPicture(QStringLiteral(":/pictures/log.svg"), QSize(16, 15));
    Label23 = label(QStringLiteral("Label23"), twipsRect(4485, 165, 2985, 450),
                    QStringLiteral("(Trennzeichen müssen Kommas sein !!!)"), font());
    Label23->setForeColor(Red);
    Label23->setSingleBorder();
    Label23->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Column heads.
    const QString renameTip = QStringLiteral("Doppelclick für neue Bezeichnung");
    // Both heads start empty. Their left edges, 4110 and 6150 twips, are the two vehicle columns
    // that the boxes, results and differences below share.
    Label6 = label(QStringLiteral("Label6"), twipsRect(4110, 765, 1335, 495), {}, bold);
    Label7 = label(QStringLiteral("Label7"), twipsRect(6150, 765, 1335, 495), {}, bold);
    for (Label* head : {Label6, Label7}) {
        head->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        head->setToolTip(renameTip);
    }

    // Input grid.
    for (const InputRow& row : InputRows) {
        // No member keeps the row's caption label; the window owns it. Captions are read as UTF-8
        // because of the euro sign, while object names are plain ASCII.
        label(QString::fromLatin1(row.label), twipsRect(120, row.top, 3705, 285),
              QString::fromUtf8(row.caption), bold);
        for (const int number : {row.vehicle1, row.vehicle2}) {
            auto* box = new TextBox(QStringLiteral("Text%1").arg(number), this);
            // Text1 sits one pixel above its row: 1230 twips give 82, 1245 give 83.
            const int top = number == 1 ? 1230 : row.top;
            box->setGeometry(twipsRect(number == row.vehicle1 ? 4110 : 6150, top, 1335, 285));
            box->setFont(bold);
            box->setAccessibleName(
                forVehicle(QString::fromUtf8(row.caption), number == row.vehicle1 ? 1 : 2));
            // Stored under its own number, so that text(11) finds Text11 without an offset.
            m_text.at(static_cast<std::size_t>(number)) = box;
        }
    }
    // Only Text1 gets a fixed white base; the other boxes keep the one they inherit. The palette
    // is copied first so that its other colours stay.
    QPalette white = text(1)->palette();
    white.setColor(QPalette::Base, toQColor(White));
    text(1)->setPalette(white);

    // Commands.
    Command2 = new CommandButton(QStringLiteral("Command2"), this);
    Command2->setGeometry(twipsRect(135, 3390, 1815, 735));
    Command2->setText(QStringLiteral("Neue Berechnung"));
    Command2->setToolTip(QStringLiteral("Startet neue Berechnung löscht alle Eingaben"));
    Command2->setPicture(QStringLiteral(":/pictures/new.svg"), 16);
    Command3 = new CommandButton(QStringLiteral("Command3"), this);
    Command3->setGeometry(twipsRect(2055, 3405, 1815, 735));
    Command3->setText(QStringLiteral("Drucken"));
    Command3->setToolTip(QStringLiteral("Druckt aktuellen Bildschirm aus"));
    Command3->setPicture(QStringLiteral(":/pictures/print.svg"), 16);
    // Printing starts disabled, and nothing in this constructor enables it.
    Command3->setEnabled(false);
    Command1 = new CommandButton(QStringLiteral("Command1"), this);
    Command1->setGeometry(twipsRect(4110, 3405, 3375, 735));
    Command1->setText(QStringLiteral("Auswerten"));
    Command1->setToolTip(QStringLiteral("Startet die Berechnung"));
    Command1->setPicture(QStringLiteral(":/pictures/evaluate.svg"), 16);
    // This button has a larger font of its own and is therefore left out of the loop below.
    Command1->setFont(sansSerif(12, true));
    for (CommandButton* button : {Command2, Command3}) {
        button->setFont(bold);
    }
    Command4 = new CommandButton(QStringLiteral("Command4"), this);
    Command4->setGeometry(twipsRect(105, 7065, 495, 615));
    Command4->setToolTip(QStringLiteral("Startet den Rechner"));
    // It has no caption, so only the icon is shown; the tool tip and the accessible name say what
    // it does.
    Command4->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Command4->setPicture(QStringLiteral(":/pictures/calculator.svg"), 32);

    // Result grid.
    for (const ResultRow& row : ResultRows) {
        label(QString::fromLatin1(row.captionLabel),
              twipsRect(row.captionLeft, row.captionTop, 3705, 255), QString::fromUtf8(row.caption),
              bold);
        const QString name1 = QString::fromLatin1(row.vehicle1);
        // These two fields are one pixel narrower than the rest: 1320 twips give 88 pixels, 1335
        // give 89.
        const bool narrow =
            name1 == QStringLiteral("Label28_1") || name1 == QStringLiteral("Label28_2");
        const QString caption = QString::fromUtf8(row.caption);
        valueLabel(name1, 4110, row.valueTop, narrow ? 1320 : 1335)
            ->setAccessibleName(forVehicle(caption, 1));
        valueLabel(QString::fromLatin1(row.vehicle2), 6150, row.valueTop, 1335)
            ->setAccessibleName(forVehicle(caption, 2));
        const QString separator = QString::fromLatin1(row.separator);
        // The separator bridges the gap between the columns; the one in the second row is 47
        // pixels wide, the others 49.
        label(separator,
              twipsRect(5430, row.valueTop, separator == QStringLiteral("Label33_2") ? 705 : 735,
                        255),
              QStringLiteral(" <---------->"), font());
    }
    // The names must match those in ResultRows. A name that is not found gives a null pointer and
    // no message, so a renaming has to be made in both places.
    const auto find = [this](const char* name) {
        return findChild<Label*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    Label8 = find("Label8");
    Label9 = find("Label9");
    Label10 = find("Label10");
    Label11 = find("Label11");
    Label13 = find("Label13");
    Label14 = find("Label14");
    Label18 = find("Label18");
    Label19 = find("Label19");
    Label25 = find("Label25");
    Label26 = find("Label26");
    // The index is the suffix of the object name, not the row from the top. The text behind
    // qPrintable() lives until the end of the statement, long enough for find() to copy it.
    for (int index = 0; index < 3; ++index) {
        Label28.at(static_cast<std::size_t>(index)) =
            find(qPrintable(QStringLiteral("Label28_%1").arg(index)));
        Label29.at(static_cast<std::size_t>(index)) =
            find(qPrintable(QStringLiteral("Label29_%1").arg(index)));
    }
    // These two replace the button text colour that label() gave: one takes the window's text
    // colour, the other a fixed black.
    Label14->setForeColor(toColorRef(palette().color(QPalette::WindowText)));
    Label9->setForeColor(Black);

    // Difference row.
    label(QStringLiteral("Label21"), twipsRect(720, 7245, 3060, 375),
          QStringLiteral("Differenz in €:"), sansSerif(13.5, true));
    Label22 = label(QStringLiteral("Label22"), twipsRect(4110, 7245, 1335, 495),
                    QStringLiteral("0"), sansSerif(18, true));
    Label37 = label(QStringLiteral("Label37"), twipsRect(6150, 7245, 1335, 495),
                    QStringLiteral("0"), sansSerif(18, true));
    for (Label* difference : {Label22, Label37}) {
        // Set after label(), which has already given both fields the button colours.
        difference->setBackColor(LightGrey);
        difference->setForeColor(Red);
        difference->setSingleBorder();
        difference->setAlignment(Qt::AlignCenter);
    }
    // Covers both difference fields: it starts at 4110 like Label22 and ends at 7485 like Label37.
    // Created after them, it lies on top when shown.
    Label38 = label(QStringLiteral("Label38"), twipsRect(4110, 7245, 3375, 495),
                    QStringLiteral("Ausgaben identisch"),
                    designFont(QStringLiteral("Arial"), 15.75, true));
    Label38->setForeColor(Blue);
    Label38->setSingleBorder();
    Label38->setAlignment(Qt::AlignCenter);
    // Without this it would appear together with the window and hide the differences.
    Label38->hide();
    Label22->setAccessibleName(forVehicle(QString::fromUtf8("Differenz in €:"), 1));
    Label37->setAccessibleName(forVehicle(QString::fromUtf8("Differenz in €:"), 2));

    // Names for those who do not see the pictures.
    for (CommandButton* button : {Command1, Command2, Command3}) {
        // Takes the captions as they are now, so it has to follow the setText() calls.
        button->setAccessibleName(button->text());
    }
    Command4->setAccessibleName(QStringLiteral("Rechner"));
    Picture1->setAccessibleName(QStringLiteral("Protokoll"));
    Picture1->setAccessibleDescription(QStringLiteral("Doppelklick öffnet das Protokoll"));
    Picture2->setAccessibleName(QStringLiteral("Vardelin"));

    // Tab order.
    QWidget* previous = nullptr;
    // Links each control to the one before it; the first call only remembers its control. Without
    // the chain Tab would follow the order of creation and jump across the columns, from Text1 to
    // Text6.
    const auto chain = [&previous](QWidget* next) {
        if (previous) {
            setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const int number : InputOrder) {
        chain(text(number));
    }
    // Tab leads from the last box straight to the evaluation, although that button was created
    // after two others. The list's type is spelled out because buttons and picture boxes have no
    // common type to deduce.
    for (QWidget* next : std::initializer_list<QWidget*>{Command1, Picture1, Command2, Command3,
                                                         Command4, Picture2}) {
        chain(next);
    }
    // The window is not visible yet; Qt remembers the wish and gives the box the focus when the
    // window is activated.
    text(1)->setFocus();
}

// Geometry and font are set before the caption because the caption is fitted to the label's width.
// The colours are copied from the window's palette, and callers override them afterwards.
Label* VardelinWindow::label(const QString& name, QRect geometry, const QString& caption,
                             const QFont& font) {
    auto* created = new Label(name, this);
    created->setGeometry(geometry);
    created->setDesignFont(font);
    created->setCaption(caption);
    created->setForeColor(toColorRef(palette().color(QPalette::ButtonText)));
    created->setBackColor(toColorRef(palette().color(QPalette::Button)));
    return created;
}

// A result field reads "0" until a figure is set. It starts from label() and then replaces the
// background and the alignment; the text colour stays. The height of 255 twips makes 17 pixels.
Label* VardelinWindow::valueLabel(const QString& name, int left, int top, int width) {
    Label* value =
        label(name, twipsRect(left, top, width, 255), QStringLiteral("0"), sansSerif(8.25, true));
    value->setBackColor(LightGrey);
    value->setSingleBorder();
    value->setAlignment(Qt::AlignCenter);
    return value;
}

} // namespace vardelin
