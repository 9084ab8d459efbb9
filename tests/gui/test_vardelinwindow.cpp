// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/design.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QtTest>

using namespace vardelin;

namespace {

QWidget* child(QWidget* window, const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

Label* label(QWidget* window, const char* name) {
    return window->findChild<Label*>(QString::fromLatin1(name));
}

const char* const ValueLabels[] = {"Label28_0", "Label28_1", "Label28_2", "Label29_0",
                                   "Label29_1", "Label29_2", "Label8",    "Label10",
                                   "Label13",   "Label14",   "Label18",   "Label19",
                                   "Label25",   "Label26",   "Label9",    "Label11"};

} // namespace

class TestVardelinWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void geometry_data();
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

void TestVardelinWindow::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsRect");
    const auto row = [](const char* name, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h);
    };
    row("Label1", 120, 1245, 3705, 285);
    row("Label16", 120, 3045, 3705, 285);
    row("Text1", 4110, 1230, 1335, 285);
    row("Text6", 6150, 1245, 1335, 285);
    row("Text5", 4110, 2685, 1335, 285);
    row("Text11", 4110, 3045, 1335, 285);
    row("Text12", 6150, 3045, 1335, 285);
    row("Label6", 4110, 765, 1335, 495);
    row("Label7", 6150, 765, 1335, 495);
    row("Label30_1", 120, 4230, 3705, 255);
    row("Label28_1", 4110, 4260, 1320, 255);
    row("Label28_2", 4110, 4605, 1320, 255);
    row("Label29_0", 6150, 4965, 1335, 255);
    row("Label12", 135, 5310, 3705, 255);
    row("Label15", 90, 5655, 3705, 255);
    row("Label9", 4110, 6765, 1335, 255);
    row("Label11", 6150, 6765, 1335, 255);
    row("Label33_2", 5430, 4605, 705, 255);
    row("Label36", 5430, 6765, 735, 255);
    row("Label21", 720, 7245, 3060, 375);
    row("Label22", 4110, 7245, 1335, 495);
    row("Label37", 6150, 7245, 1335, 495);
    row("Label38", 4110, 7245, 3375, 495);
    row("Command2", 135, 3390, 1815, 735);
    row("Command3", 2055, 3405, 1815, 735);
    row("Command1", 4110, 3405, 3375, 735);
    row("Command4", 105, 7065, 495, 615);
    row("Label39", 120, 180, 1995, 840);
    row("Picture2", 2115, 180, 1740, 840);
    row("Picture1", 4185, 165, 300, 450);
    row("Label23", 4485, 165, 2985, 450);
}

void TestVardelinWindow::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, twipsRect);
    test::ProgramFixture f;
    f.nameVehicles();
    QWidget* control = f.w()->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), vardelin::twipsRect(twipsRect.x(), twipsRect.y(),
                                                      twipsRect.width(), twipsRect.height()));
    QCOMPARE(f.w()->size(), QSize(504, 519));
}

void TestVardelinWindow::captionsAndTips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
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
    QCOMPARE(control->caption(), caption);
    QCOMPARE(control->text(), caption);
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
    for (Label* difference : {f.w()->Label22, f.w()->Label37}) {
        QCOMPARE(difference->caption(), QStringLiteral("0"));
        QCOMPARE(difference->foreColor(), colorRef(255, 0, 0));
        QVERIFY(difference->isShown());
    }
    QVERIFY(!f.w()->Label38->isShown());
    QVERIFY(!f.w()->Command3->isEnabled());
    QVERIFY(f.w()->Command1->isEnabled());
    QCOMPARE(f.w()->Command1->text(), QStringLiteral("Auswerten"));
    QCOMPARE(f.w()->Command1->toolTip(), QStringLiteral("Startet die Berechnung"));
    QCOMPARE(f.w()->Command2->text(), QStringLiteral("Neue Berechnung"));
    QCOMPARE(f.w()->Command2->toolTip(),
             QString::fromUtf8("Startet neue Berechnung löscht alle Eingaben"));
    QCOMPARE(f.w()->Command3->text(), QStringLiteral("Drucken"));
    QCOMPARE(f.w()->Command3->toolTip(), QStringLiteral("Druckt aktuellen Bildschirm aus"));
    QCOMPARE(f.w()->Command4->text(), QString());
    QCOMPARE(f.w()->Command4->toolTip(), QStringLiteral("Startet den Rechner"));
    QCOMPARE(f.w()->windowTitle(), QStringLiteral("Vardelin"));
    for (const int number : VardelinWindow::InputOrder) {
        QCOMPARE(f.w()->text(number)->text(), QString());
    }
}

void TestVardelinWindow::fontsAndColours() {
    test::ProgramFixture f;
    f.nameVehicles();
    VardelinWindow* w = f.w();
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
    QCOMPARE(w->Label9->foreColor(), colorRef(0, 0, 0));
    QCOMPARE(w->Label38->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->Label39->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->Label23->foreColor(), colorRef(255, 0, 0));
    QCOMPARE(w->Label8->palette().color(QPalette::Window), QColor(224, 224, 224));
    QCOMPARE(w->Label22->palette().color(QPalette::Window), QColor(224, 224, 224));
    QCOMPARE(w->text(1)->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(w->Label8->frameShape(), QFrame::Panel);
    QCOMPARE(label(w, "Label1")->frameShape(), QFrame::NoFrame);
    // Centred as the desktop centres a label: across, and at the top.
    for (const char* centred :
         {"Label8", "Label9", "Label22", "Label37", "Label38", "Label39", "Label23", "Label6"}) {
        QCOMPARE(label(w, centred)->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }
}

void TestVardelinWindow::tabOrderAndFirstFocus() {
    test::ProgramFixture f;
    f.nameVehicles();
    QVERIFY(QTest::qWaitForWindowActive(f.w()));
    QCOMPARE(QApplication::focusWidget(), f.w()->text(1));
    const char* const order[] = {"Text1",    "Text2",   "Text3",    "Text4",    "Text5",
                                 "Text11",   "Text6",   "Text7",    "Text8",    "Text9",
                                 "Text10",   "Text12",  "Command1", "Picture1", "Command2",
                                 "Command4", "Picture2"}; // Command3 is disabled
    for (std::size_t at = 1; at < std::size(order); ++at) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(order[at]));
    }
}

void TestVardelinWindow::loadSequence() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("A"), QStringLiteral("B"));
    QCOMPARE(f.w()->Label39->caption(),
             QStringLiteral("Vardelin\r\nVersion 1.0.0\r\nAusgabe vom 05.06.2002\r\nUpdate   vom "
                            "05.06.2002"));
    QCOMPARE(f.w()->Label39->text(),
             QStringLiteral("Vardelin\nVersion 1.0.0\nAusgabe vom 05.06.2002\nUpdate   vom "
                            "05.06.2002"));
    QVERIFY(f.w()->Label23->caption().startsWith(
        QString::fromUtf8("(Trennzeichen müssen Kommas sein !!!)\r\n")));
    QVERIFY(f.w()->Label23->caption().size() > 40);
    QCOMPARE(f.w()->Label6->caption(), QStringLiteral("A"));
    QCOMPARE(f.w()->Label7->caption(), QStringLiteral("B"));
    QCOMPARE(f.vardelin().CalcFilename, QStringLiteral("C:\\windows\\calc.exe"));
}

void TestVardelinWindow::unknownModificationTime() {
    test::ProgramFixture f;
    f.fakes.files.failAt(test::FakeFiles::Step::ModificationTime, FileNotFound);
    f.nameVehicles();
    QVERIFY(f.w()->Label39->caption().endsWith(QStringLiteral("\r\nUpdate   vom unbekannt")));
}

void TestVardelinWindow::stateOutlivesTheWindow() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate();
    f.vardelin().Programmläuft = true;
    const double total = f.vardelin().figures().Gesamtkosten1;
    // Open the naming window for renaming, so that the program lives on, then close the comparison
    // window with its close box.
    QTest::mouseDClick(f.w()->Label6, Qt::LeftButton);
    f.w()->close();
    QVERIFY(!f.vardelin().isLoaded());
    QVERIFY(f.vardelin().Programmläuft);
    QCOMPARE(f.vardelin().figures().Gesamtkosten1, total);
    QCOMPARE(f.fakes.end.count, 0);
    // Shown anew, it is loaded anew from its design values; the system is not asked again.
    f.nameVehicles(QStringLiteral("C"), QStringLiteral("D"));
    QVERIFY(f.vardelin().isLoaded());
    QCOMPARE(f.w()->Label9->caption(), QStringLiteral("0"));
    QCOMPARE(f.w()->Label6->caption(), QStringLiteral("C"));
    QCOMPARE(f.fakes.version.plainCalls, 1);
}

void TestVardelinWindow::picturesAreDrawn() {
    test::ProgramFixture f;
    f.nameVehicles();
    QVERIFY(!f.w()->Picture1->pixmap().isNull());
    QCOMPARE(f.w()->Picture1->pixmap().size(), QSize(16, 15));
    QCOMPARE(f.w()->Picture2->pixmap().size(), QSize(113, 57));
    for (CommandButton* button :
         {f.w()->Command1, f.w()->Command2, f.w()->Command3, f.w()->Command4}) {
        QVERIFY(!button->icon().isNull());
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
    QCOMPARE(role(f.fahrzeugtypeingabe().controls()), QAccessible::Window);
    QCOMPARE(f.fahrzeugtypeingabe().controls()->Text2->accessibleName(),
             QStringLiteral("2. Fahrzeug"));
    f.nameVehicles();
    VardelinWindow* w = f.w();
    QCOMPARE(role(w), QAccessible::Window);
    QCOMPARE(w->text(1)->accessibleName(), QString::fromUtf8("Listenpreis in €: Fahrzeug 1"));
    QCOMPARE(w->text(12)->accessibleName(),
             QString::fromUtf8("Leasingzeitraum in Monaten: Fahrzeug 2"));
    QCOMPARE(w->Command1->accessibleName(), QStringLiteral("Auswerten"));
    QCOMPARE(w->Command4->accessibleName(), QStringLiteral("Rechner"));
    QCOMPARE(w->Picture1->accessibleName(), QStringLiteral("Protokoll"));

    // A figure is named by what it shows and described by its row and vehicle.
    QCOMPARE(read(w->Label28[1], QAccessible::Name), QStringLiteral("0"));
    QCOMPARE(read(w->Label28[1], QAccessible::Description),
             QString::fromUtf8("Monatl.Krafstoffverbr. Liter: Kombi"));
    QCOMPARE(read(w->Label37, QAccessible::Description),
             QString::fromUtf8("Differenz in €: Limousine"));
    QVERIFY(w->Label11->toolTip().isEmpty());

    // After an evaluation the description and the tool tip carry the verdict word, so that the
    // verdict is not told by colour alone.
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    struct Expected {
        Label* label;
        const char* name;
        const char* description;
    };
    const Expected expected[] = {
        {w->Label28[1], "87,5", "Monatl.Krafstoffverbr. Liter: Kombi, gleich"},
        {w->Label9, "19980", "Gesamtkosten im Leasingzeitraum: Kombi, teurer"},
        {w->Label11, "14580", "Gesamtkosten im Leasingzeitraum: Limousine, günstiger"},
        {w->Label22, "5400", "Differenz in €: Kombi, teurer"},
        {w->Label37, "0", "Differenz in €: Limousine, günstiger"},
    };
    for (const Expected& figure : expected) {
        QCOMPARE(read(figure.label, QAccessible::Name), QString::fromUtf8(figure.name));
        QCOMPARE(read(figure.label, QAccessible::Description),
                 QString::fromUtf8(figure.description));
        const QString word =
            QString::fromUtf8(figure.description).section(QStringLiteral(", "), -1);
        QCOMPARE(figure.label->toolTip(), word);
    }
    // The design's own tool tips stay.
    QCOMPARE(w->Label6->toolTip(), QString::fromUtf8("Doppelclick für neue Bezeichnung"));

    // New names reach the descriptions at once.
    QTest::mouseDClick(w->Label6, Qt::LeftButton);
    f.fahrzeugtypeingabe().controls()->Text1->setText(QStringLiteral("Bus"));
    QTest::mouseClick(f.fahrzeugtypeingabe().controls()->Command2, Qt::LeftButton);
    QCOMPARE(read(w->Label9, QAccessible::Description),
             QString::fromUtf8("Gesamtkosten im Leasingzeitraum: Bus, teurer"));
}

QTEST_MAIN(TestVardelinWindow)
#include "test_vardelinwindow.moc"
