// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfixture.h"

#include <QAccessible>
#include <QtTest>

using namespace vardelin;

namespace {

// Looks the control up by object name at whatever depth below the window and hands it back as a
// plain QWidget, so that boxes, buttons and labels can share one check. An unknown name gives a
// null pointer, which the callers here dereference without a test, so a renamed control ends the
// run in a crash rather than in a failed row.
QWidget* child(QWidget* window, const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

// Narrower than child(): the object must also be a Label, so the name of a box or a button gives
// null here. Needed where a check uses what QWidget does not have, such as caption(), alignment()
// or frameShape().
Label* label(QWidget* window, const char* name) {
    return window->findChild<Label*>(QString::fromLatin1(name));
}

// The figures that must read "0" and be shown before anything is worked out. The two difference
// labels are not in the list: beforeAnyEvaluation() takes them separately because it checks their
// colour as well.
const char* const ValueLabels[] = {"Label28_0", "Label28_1", "Label28_2", "Label29_0",
                                   "Label29_1", "Label29_2", "Label8",    "Label10",
                                   "Label13",   "Label14",   "Label18",   "Label19",
                                   "Label25",   "Label26",   "Label9",    "Label11"};

} // namespace

// The tests share no state: each one builds its own ProgramFixture. The comparison window is
// reached through f.w() only after nameVehicles(), which passes the naming window as a user would
// have to. A check that fails returns from its slot at once, so later checks of the same slot then
// say nothing.
class TestVardelinWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void geometry();
    void captionsAndTips_data();
    void captionsAndTips();
    void beforeAnyEvaluation();
    void fontsAndColours();
    void tabOrderAndFirstFocus();
    void loadSequence();
    void unknownModificationTime();
    void stateOutlivesTheWindow();
    void picturesAreDrawn();
    void accessibleNames();
};

// Where each control lies in the client area, in pixels at 96 dpi: the design's twips divided by
// 15 and rounded. One window for all of them.
void TestVardelinWindow::geometry() {
    // The four numbers of the rectangle are x, y, width and height. Text1 with {274, 82, 89, 19}
    // therefore ends just before x = 363 and y = 101.
    struct Placed {
        const char* name;
        QRect pixels;
    };
    // Neighbours may differ by a pixel, as Text1 at y = 82 and Text6 at y = 83 in the same row do;
    // these are the expected values, not to be evened out. Label38 covers exactly the stretch of
    // Label22 and Label37 together: it starts at 274 as Label22 does, and 274 + 225 = 410 + 89 =
    // 499.
    const Placed placed[] = {
        {"Label1", {8, 83, 247, 19}},      {"Label16", {8, 203, 247, 19}},
        {"Text1", {274, 82, 89, 19}},      {"Text6", {410, 83, 89, 19}},
        {"Text5", {274, 179, 89, 19}},     {"Text11", {274, 203, 89, 19}},
        {"Text12", {410, 203, 89, 19}},    {"Label6", {274, 51, 89, 33}},
        {"Label7", {410, 51, 89, 33}},     {"Label30_1", {8, 282, 247, 17}},
        {"Label28_1", {274, 284, 88, 17}}, {"Label28_2", {274, 307, 88, 17}},
        {"Label29_0", {410, 331, 89, 17}}, {"Label12", {9, 354, 247, 17}},
        {"Label15", {6, 377, 247, 17}},    {"Label9", {274, 451, 89, 17}},
        {"Label11", {410, 451, 89, 17}},   {"Label33_2", {362, 307, 47, 17}},
        {"Label36", {362, 451, 49, 17}},   {"Label21", {48, 483, 204, 25}},
        {"Label22", {274, 483, 89, 33}},   {"Label37", {410, 483, 89, 33}},
        {"Label38", {274, 483, 225, 33}},  {"Command2", {9, 226, 121, 49}},
        {"Command3", {137, 227, 121, 49}}, {"Command1", {274, 227, 225, 49}},
        {"Command4", {7, 471, 33, 41}},    {"Label39", {8, 12, 133, 56}},
        {"Picture2", {141, 12, 116, 56}},  {"Picture1", {279, 11, 20, 30}},
        {"Label23", {299, 11, 199, 30}},
    };
    test::ProgramFixture f;
    f.nameVehicles();
    // The size of a widget leaves out the frame that a window manager adds, so the numbers hold on
    // any desktop. The lowest controls end at 483 + 33 = 516, inside the height of 519.
    QCOMPARE(f.w()->size(), QSize(504, 519));
    for (const Placed& control : placed) {
        // Hidden controls are found too, so a label that is not on show at this moment still has
        // its place checked.
        const QWidget* widget = f.w()->findChild<QWidget*>(QString::fromLatin1(control.name));
        QVERIFY2(widget, control.name);
        // geometry() counts from the parent widget, not from the window. A control put into a
        // container of its own would report other numbers here even if it stayed at the same spot
        // on the screen.
        QVERIFY2(widget->geometry() == control.pixels,
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(QString::fromLatin1(control.name))
                                .arg(widget->x())
                                .arg(widget->y())
                                .arg(widget->width())
                                .arg(widget->height())));
    }
}

void TestVardelinWindow::captionsAndTips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    // The control's name serves as the row's name too, so a failure says which control is meant.
    // Captions go through fromUtf8() because of the "€" and the umlauts. A row without a tip
    // expects an empty tool tip; it is not left unchecked.
    const auto row = [](const char* name, const char* caption, const char* tip = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption)
                            << QString::fromUtf8(tip);
    };
    row("Label1", "Listenpreis in €:");
    row("Label2", "Leasingrate in %:");
    row("Label3", "Kilometerleistung in km:");
    row("Label4", "Verbrauch in l/100 km:");
    row("Label5", "Literpreis Kraftsoff in €:");
    row("Label16", "Leasingzeitraum in Monaten:");
    row("Label30_1", "Monatl.Krafstoffverbr. Liter:");
    row("Label30_2", "Krafstoffverbr.im Leasingzeitraum in Liter:");
    row("Label30_0", "Schnitt monatl.Krafstoffverbr. €:");
    row("Label12", "Krafstoffverbrauch im Leasingzeitraum in €:");
    row("Label15", "Leasingrate monatlich in €:");
    row("Label17", "Leasingrate gesamt in €:");
    row("Label27", "Schnitt monatl. Kosten in €:");
    row("Label20", "Gesamtkosten im Leasingzeitraum:");
    row("Label21", "Differenz in €:");
    row("Label33_0", " <---------->");
    row("Label34", " <---------->");
    row("Label38", "Ausgaben identisch");
    // These two heads show the names that nameVehicles() gives when it is called without
    // arguments. Other tests count on the same pair, for example in the accessible names.
    row("Label6", "Kombi", "Doppelclick für neue Bezeichnung");
    row("Label7", "Limousine", "Doppelclick für neue Bezeichnung");
}

void TestVardelinWindow::captionsAndTips() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    test::ProgramFixture f;
    f.nameVehicles();
    Label* control = f.w()->findChild<Label*>(name);
    QVERIFY(control);
    // For one line of text the caption and the text on screen are the same; loadSequence() shows
    // where they part, at the line breaks.
    QCOMPARE(control->caption(), caption);
    QCOMPARE(control->text(), caption);
    // Qt guesses the format of a label unless told. With plain text fixed, a vehicle name that
    // looks like markup is shown as it was typed.
    QCOMPARE(control->textFormat(), Qt::PlainText);
    QCOMPARE(control->toolTip(), tip);
}

void TestVardelinWindow::beforeAnyEvaluation() {
    test::ProgramFixture f;
    f.nameVehicles();
    for (const char* name : ValueLabels) {
        QCOMPARE(label(f.w(), name)->caption(), QStringLiteral("0"));
        QVERIFY(label(f.w(), name)->isShown());
    }
    for (Label* difference : {f.w()->m_differenceUnderVehicle1, f.w()->m_differenceUnderVehicle2}) {
        QCOMPARE(difference->caption(), QStringLiteral("0"));
        QCOMPARE(difference->foreColor(), colorRef(255, 0, 0));
        QVERIFY(difference->isShown());
    }
    QVERIFY(!f.w()->m_sameCost->isShown());
    // tabOrderAndFirstFocus() depends on this state: Tab passes over a disabled button, so the
    // print button is missing from its list.
    QVERIFY(!f.w()->m_printButton->isEnabled());
    QVERIFY(f.w()->m_evaluateButton->isEnabled());
    QCOMPARE(f.w()->m_evaluateButton->text(), QStringLiteral("Auswerten"));
    QCOMPARE(f.w()->m_evaluateButton->toolTip(), QStringLiteral("Startet die Berechnung"));
    QCOMPARE(f.w()->m_newCalculationButton->text(), QStringLiteral("Neue Berechnung"));
    QCOMPARE(f.w()->m_newCalculationButton->toolTip(),
             QString::fromUtf8("Startet neue Berechnung löscht alle Eingaben"));
    QCOMPARE(f.w()->m_printButton->text(), QStringLiteral("Drucken"));
    QCOMPARE(f.w()->m_printButton->toolTip(), QStringLiteral("Druckt aktuellen Bildschirm aus"));
    // The calculator button has a picture and no words. Its icon is checked in picturesAreDrawn()
    // and the name a screen reader gets in accessibleNames().
    QCOMPARE(f.w()->m_calculatorButton->text(), QString());
    QCOMPARE(f.w()->m_calculatorButton->toolTip(), QStringLiteral("Startet den Rechner"));
    QCOMPARE(f.w()->windowTitle(), QStringLiteral("Vardelin"));
    // The boxes start empty, unlike the figures, which start at "0".
    for (const int number : VardelinWindow::InputOrder) {
        QCOMPARE(f.w()->text(number)->text(), QString());
    }
}

void TestVardelinWindow::fontsAndColours() {
    test::ProgramFixture f;
    f.nameVehicles();
    VardelinWindow* w = f.w();
    // pointSizeF() gives -1 for a font set in pixels, so these checks also require that the sizes
    // were set in points. Fractions such as 8.25 would be lost with pointSize().
    const auto pointSize = [&](const char* name) { return child(w, name)->font().pointSizeF(); };
    const auto bold = [&](const char* name) { return child(w, name)->font().bold(); };
    QCOMPARE(pointSize("Label1"), 8.25);
    QVERIFY(bold("Label1"));
    QVERIFY(bold("Text7"));
    QVERIFY(bold("Label28_0"));
    QCOMPARE(pointSize("Label21"), 13.5);
    QCOMPARE(pointSize("Label22"), 18.0);
    QCOMPARE(pointSize("Label38"), 15.75);
    QCOMPARE(pointSize("Command1"), 12.0);
    QVERIFY(bold("Command2"));
    QVERIFY(!bold("Label39"));
    QVERIFY(!bold("Label33_1"));
    QCOMPARE(w->m_totalCostVehicle1->foreColor(), colorRef(0, 0, 0));
    QCOMPARE(w->m_sameCost->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->m_programInformation->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->m_separatorHint->foreColor(), colorRef(255, 0, 0));
    // A label paints its background from the palette's Window role, a text box from Base; hence
    // the two roles in the checks that follow.
    QCOMPARE(w->m_fuelCostVehicle1->palette().color(QPalette::Window), QColor(224, 224, 224));
    QCOMPARE(w->m_differenceUnderVehicle1->palette().color(QPalette::Window),
             QColor(224, 224, 224));
    QCOMPARE(w->text(1)->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(w->m_fuelCostVehicle1->frameShape(), QFrame::Panel);
    QCOMPARE(label(w, "Label1")->frameShape(), QFrame::NoFrame);
    // Centred as the desktop centres a label: across, and at the top.
    for (const char* centred :
         {"Label8", "Label9", "Label22", "Label37", "Label38", "Label39", "Label23", "Label6"}) {
        // The whole set of flags is compared. QLabel centres its text vertically by default, so
        // the top alignment must have been set on purpose.
        QCOMPARE(label(w, centred)->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }
}

void TestVardelinWindow::tabOrderAndFirstFocus() {
    test::ProgramFixture f;
    f.nameVehicles();
    // While no window of the program is active, focusWidget() is null, and the key presses below
    // would have no target.
    QVERIFY(QTest::qWaitForWindowActive(f.w()));
    QCOMPARE(QApplication::focusWidget(), f.w()->text(1));
    // The order goes down one vehicle's column and then the other's, not by number: Text11 is the
    // sixth box of the first column and so comes before Text6, and Text12 closes the second. The
    // log and leasing pictures take part as well.
    const char* const order[] = {"Text1",    "Text2",   "Text3",    "Text4",    "Text5",
                                 "Text11",   "Text6",   "Text7",    "Text8",    "Text9",
                                 "Text10",   "Text12",  "Command1", "Picture1", "Command2",
                                 "Command4", "Picture2"}; // m_printButton is disabled
    // Starts at 1 because the first entry was checked above without a key: 17 names, 16 presses.
    // The key goes to whatever has the focus, and a wrong step ends the test before the next
    // press.
    for (std::size_t at = 1; at < std::size(order); ++at) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(order[at]));
    }
}

void TestVardelinWindow::loadSequence() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("A"), QStringLiteral("B"));
    // The caption keeps the carriage returns, while the text shown, compared next, has bare line
    // feeds. The date in the last line depends on a file's modification time;
    // unknownModificationTime() covers the case where that cannot be read.
    QCOMPARE(f.w()->m_programInformation->caption(),
             QStringLiteral("Vardelin\r\nVersion 1.0.0\r\nAusgabe vom 05.06.2002\r\nUpdate   vom "
                            "05.06.2002"));
    QCOMPARE(f.w()->m_programInformation->text(),
             QStringLiteral("Vardelin\nVersion 1.0.0\nAusgabe vom 05.06.2002\nUpdate   vom "
                            "05.06.2002"));
    QVERIFY(f.w()->m_separatorHint->caption().startsWith(
        QString::fromUtf8("(Trennzeichen müssen Kommas sein !!!)\r\n")));
    // The first line with its line break is 39 characters long, so more than 40 means that at
    // least two further characters follow it.
    QVERIFY(f.w()->m_separatorHint->caption().size() > 40);
    QCOMPARE(f.w()->m_headVehicle1->caption(), QStringLiteral("A"));
    QCOMPARE(f.w()->m_headVehicle2->caption(), QStringLiteral("B"));
    QCOMPARE(f.vardelin().calculatorFile(), QStringLiteral("C:\\windows\\calc.exe"));
}

void TestVardelinWindow::unknownModificationTime() {
    test::ProgramFixture f;
    // The failure has to be set before nameVehicles(), since the text is put together while the
    // comparison window loads.
    f.fakes.files.failAt(test::FakeFiles::Step::ModificationTime, FileNotFound);
    f.nameVehicles();
    QVERIFY(f.w()->m_programInformation->caption().endsWith(
        QStringLiteral("\r\nUpdate   vom unbekannt")));
}

// Tells apart what belongs to the window and what belongs to the program behind it: after the
// close the figures can still be read, yet the window loaded next shows "0" again.
void TestVardelinWindow::stateOutlivesTheWindow() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate();
    f.program.state().programRuns = true;
    // Taken before the close as the value to compare with afterwards. It is read from figures(),
    // not from a label, because the labels go back to their design values.
    const double total = f.vardelin().figures().Gesamtkosten1;
    // Open the naming window for renaming, so that the program lives on, then close the comparison
    // window with its close box.
    QTest::mouseDClick(f.w()->m_headVehicle1, Qt::LeftButton);
    f.w()->close();
    QVERIFY(!f.vardelin().isLoaded());
    QVERIFY(f.program.programRuns());
    QCOMPARE(f.vardelin().figures().Gesamtkosten1, total);
    // Closing the comparison window while the naming window is open must not end the program.
    QCOMPARE(f.fakes.end.count, 0);
    // Shown anew, it is loaded anew from its design values; the system is not asked again.
    f.nameVehicles(QStringLiteral("C"), QStringLiteral("D"));
    QVERIFY(f.vardelin().isLoaded());
    QCOMPARE(f.w()->m_totalCostVehicle1->caption(), QStringLiteral("0"));
    QCOMPARE(f.w()->m_headVehicle1->caption(), QStringLiteral("C"));
    // Two loads, one query: the count would be 2 if the second load asked again.
    QCOMPARE(f.fakes.version.plainCalls, 1);
}

void TestVardelinWindow::picturesAreDrawn() {
    test::ProgramFixture f;
    f.nameVehicles();
    QVERIFY(!f.w()->m_logPicture->pixmap().isNull());
    // The size of the picture itself, not of the control that shows it; that one is in geometry().
    QCOMPARE(f.w()->m_logPicture->pixmap().size(), QSize(16, 15));
    QCOMPARE(f.w()->m_leasingPicture->pixmap().size(), QSize(113, 57));
    for (CommandButton* button : {f.w()->m_evaluateButton, f.w()->m_newCalculationButton,
                                  f.w()->m_printButton, f.w()->m_calculatorButton}) {
        QVERIFY(!button->icon().isNull());
        // An icon can be non-null and still draw nothing, for example when its file cannot be
        // read. Asking for a pixmap makes it actually produce one.
        QVERIFY(!button->icon().pixmap(16).isNull());
    }
    QVERIFY(!f.w()->windowIcon().isNull());
}

void TestVardelinWindow::accessibleNames() {
    test::ProgramFixture f;
    const auto role = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->role();
    };
    const auto read = [](QWidget* widget, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(widget)->text(text);
    };
    // Checked before nameVehicles(), while the naming window is the one in use.
    QCOMPARE(role(f.fahrzeugtypeingabe().controls()), QAccessible::Window);
    QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle2NameBox->accessibleName(),
             QStringLiteral("2. Fahrzeug"));
    f.nameVehicles();
    VardelinWindow* w = f.w();
    QCOMPARE(role(w), QAccessible::Window);
    // A box is named by its row and its vehicle as the column head shows it, after a renaming
    // too; a head left blank is "Fahrzeug 1" or "Fahrzeug 2".
    QCOMPARE(w->text(1)->accessibleName(), QString::fromUtf8("Listenpreis in €: Kombi"));
    QCOMPARE(w->text(12)->accessibleName(),
             QString::fromUtf8("Leasingzeitraum in Monaten: Limousine"));
    w->m_headVehicle2->setCaption(QStringLiteral("Golf"));
    QCOMPARE(w->text(12)->accessibleName(), QString::fromUtf8("Leasingzeitraum in Monaten: Golf"));
    // A single blank counts as a head left blank, so the fallback name takes its place.
    w->m_headVehicle1->setCaption(QStringLiteral(" "));
    QCOMPARE(w->text(1)->accessibleName(), QString::fromUtf8("Listenpreis in €: Fahrzeug 1"));
    // Puts the names back, because the descriptions checked further down expect them.
    w->m_headVehicle1->setCaption(QStringLiteral("Kombi"));
    w->m_headVehicle2->setCaption(QStringLiteral("Limousine"));
    // The arrows between the figures are decoration: no name.
    QCOMPARE(read(w->findChild<Label*>(QStringLiteral("Label31")), QAccessible::Name), QString());
    QCOMPARE(w->m_evaluateButton->accessibleName(), QStringLiteral("Auswerten"));
    QCOMPARE(w->m_calculatorButton->accessibleName(), QStringLiteral("Rechner"));
    QCOMPARE(w->m_logPicture->accessibleName(), QStringLiteral("Protokoll"));

    // A figure is named by what it shows and described by its row and vehicle.
    QCOMPARE(read(w->m_litresPerMonthVehicle1, QAccessible::Name), QStringLiteral("0"));
    QCOMPARE(read(w->m_litresPerMonthVehicle1, QAccessible::Description),
             QString::fromUtf8("Monatl.Krafstoffverbr. Liter: Kombi"));
    QCOMPARE(read(w->m_differenceUnderVehicle2, QAccessible::Description),
             QString::fromUtf8("Differenz in €: Limousine"));
    // No verdict before an evaluation, hence no tool tip; the checks after evaluate() show it
    // filled.
    QVERIFY(w->m_totalCostVehicle2->toolTip().isEmpty());

    // After an evaluation the description and the tool tip carry the verdict word, so that the
    // verdict is not told by colour alone.
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    struct Expected {
        Label* label;
        const char* name;
        const char* description;
    };
    // The verdict belongs to the row, not to the vehicle: both use 87,5 litres a month, so that
    // row says "gleich" although the totals differ. The difference stands under the dearer
    // vehicle, 19980 - 14580 = 5400, and the cheaper one keeps 0.
    const Expected expected[] = {
        {w->m_litresPerMonthVehicle1, "87,5", "Monatl.Krafstoffverbr. Liter: Kombi, gleich"},
        {w->m_totalCostVehicle1, "19980", "Gesamtkosten im Leasingzeitraum: Kombi, teurer"},
        {w->m_totalCostVehicle2, "14580", "Gesamtkosten im Leasingzeitraum: Limousine, günstiger"},
        {w->m_differenceUnderVehicle1, "5400", "Differenz in €: Kombi, teurer"},
        {w->m_differenceUnderVehicle2, "0", "Differenz in €: Limousine, günstiger"},
    };
    for (const Expected& figure : expected) {
        QCOMPARE(read(figure.label, QAccessible::Name), QString::fromUtf8(figure.name));
        QCOMPARE(read(figure.label, QAccessible::Description),
                 QString::fromUtf8(figure.description));
        // Takes what follows the last ", ": "Differenz in €: Kombi, teurer" gives "teurer". The
        // tool tip must be that word alone, without the row and the vehicle.
        const QString word =
            QString::fromUtf8(figure.description).section(QStringLiteral(", "), -1);
        QCOMPARE(figure.label->toolTip(), word);
    }
    // The design's own tool tips stay.
    QCOMPARE(w->m_headVehicle1->toolTip(), QString::fromUtf8("Doppelclick für neue Bezeichnung"));

    // New names reach the descriptions at once.
    QTest::mouseDClick(w->m_headVehicle1, Qt::LeftButton);
    f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox->setText(QStringLiteral("Bus"));
    // The new name is taken over with this button, not while typing. The comparison window stays
    // open meanwhile, so w can still be used.
    QTest::mouseClick(f.fahrzeugtypeingabe().controls()->m_onwardButton, Qt::LeftButton);
    // The verdict "teurer" survives the renaming without a new evaluation; only the vehicle's name
    // in the description changes.
    QCOMPARE(read(w->m_totalCostVehicle1, QAccessible::Description),
             QString::fromUtf8("Gesamtkosten im Leasingzeitraum: Bus, teurer"));
}

// Creates a QApplication, which widgets need before the first one is built, and runs the slots in
// the order of their declaration.
QTEST_MAIN(TestVardelinWindow)
#include "test_vardelinwindow.moc"
