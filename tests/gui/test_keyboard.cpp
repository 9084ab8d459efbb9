// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window driven by the keyboard alone, through its real key handling: chords type
// nothing, F2 renames, Enter and Space open the log from its picture, Ctrl+P prints, Ctrl+N starts
// over, and whatever has the focus shows it.
#include "windowfixture.h"

#include <QtTest>

using namespace vardelin;

namespace {

using Chord = std::pair<Qt::Key, Qt::KeyboardModifiers>;

const QByteArray Stamp = "Am 05.06.2002 um 14:03:07";

// The comparison window after an evaluation, with "Drucken" enabled.
void evaluated(test::ProgramFixture& f) {
    // The order matters: naming the vehicles opens the comparison window, and the evaluation needs
    // all boxes filled. The figures let vehicle 2 win.
    f.nameVehicles();
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    QVERIFY(f.w()->m_printButton->isEnabled());
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void chordsTypeNothing_data();
    void chordsTypeNothing();
    void chordsStillCommandTheBox();
    void f2Renames();
    void logPictureByKey_data();
    void logPictureByKey();
    void ctrlPPrints_data();
    void ctrlPPrints();
    void ctrlNStartsOver();
    void focusMarkShows_data();
    void focusMarkShows();
};

// Each row is a list of chords sent one after the other to the same box. They cover Alt, Ctrl and
// Meta, alone or combined with Shift or with each other.
void TestKeyboard::chordsTypeNothing_data() {
    QTest::addColumn<QList<Chord>>("chords");
    QTest::newRow("Alt+N, Alt+A, Alt+D") << QList<Chord>{
        {Qt::Key_N, Qt::AltModifier}, {Qt::Key_A, Qt::AltModifier}, {Qt::Key_D, Qt::AltModifier}};
    QTest::newRow("Alt+Shift+7") << QList<Chord>{{Qt::Key_7, Qt::AltModifier | Qt::ShiftModifier}};
    QTest::newRow("Ctrl+K, Ctrl+Shift+U") << QList<Chord>{
        {Qt::Key_K, Qt::ControlModifier}, {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier}};
    QTest::newRow("Meta+E") << QList<Chord>{{Qt::Key_E, Qt::MetaModifier}};
    QTest::newRow("Ctrl+Alt+Q") << QList<Chord>{{Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier}};
}

void TestKeyboard::chordsTypeNothing() {
    QFETCH(QList<Chord>, chords);
    test::ProgramFixture f;
    evaluated(f);
    QList<int> keyPresses;
    TextBox* box = f.w()->text(3);
    // Records what the box reports as typed. A chord must not only leave the text alone but also
    // raise no keyPressed, so both are checked.
    connect(box, &TextBox::keyPressed, this, [&keyPresses](int code) { keyPresses << code; });
    box->setFocus();
    for (const auto& [key, modifiers] : chords) {
        QTest::keyClick(box, key, modifiers);
    }
    // The list counts from 0 and the boxes from 1, so entry 2 belongs to Text3.
    QCOMPARE(box->text(), test::WorkedExample.at(2));
    QVERIFY(keyPresses.isEmpty());
    QVERIFY(f.w()->m_printButton->isEnabled()); // no change of the box
    // Shows that the box was able to take input all along; without this step a box that ignores
    // every key would pass.
    QTest::keyClick(box, Qt::Key_1);            // a plain key still types
    QCOMPARE(box->text(), test::WorkedExample.at(2) + QStringLiteral("1"));
    QVERIFY(!f.w()->m_printButton->isEnabled());
}

// The counterpart to chordsTypeNothing(): the chords that edit a box must still get through. The 9
// replaces the selected 12345, and a single undo brings all five digits back.
void TestKeyboard::chordsStillCommandTheBox() {
    test::ProgramFixture f;
    f.nameVehicles();
    TextBox* box = f.w()->text(1);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("12345"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); // select all
    QTest::keyClick(box, Qt::Key_9);
    QCOMPARE(box->text(), QStringLiteral("9"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); // undo
    QCOMPARE(box->text(), QStringLiteral("12345"));
}

void TestKeyboard::f2Renames() {
    test::ProgramFixture f;
    f.nameVehicles();
    // F2 is pressed inside an input box, where the focus normally is, and not on a column head.
    // The box is still empty, so any character typed by the key would show.
    f.w()->text(7)->setFocus();
    QTest::keyClick(f.w()->text(7), Qt::Key_F2);
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    QVERIFY(f.vardelin().isShown()); // as a double-click on a column head: both stay open
    QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox->text(), QStringLiteral("Kombi"));
    QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle2NameBox->text(),
             QStringLiteral("Limousine"));
    QCOMPARE(f.w()->text(7)->text(), QString()); // F2 typed nothing
}

void TestKeyboard::logPictureByKey_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    // Enter on the keypad has its own key code and carries KeypadModifier, so handling that
    // accepts only Return, or only keys without modifiers, would miss it.
    QTest::newRow("Enter on the keypad")
        << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
}

void TestKeyboard::logPictureByKey() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    test::ProgramFixture f;
    f.nameVehicles();
    f.w()->m_calculatorButton->click(); // a log to open
    f.w()->m_logPicture->setFocus();
    QTest::keyClick(f.w()->m_logPicture, key, modifiers);
    // The calculator click counts as the first start and the viewer as the second. The number must
    // still be 2 at the end, after the other key and the other picture.
    QCOMPARE(f.fakes.starter.started.size(), 2);
    QCOMPARE(f.fakes.starter.started.at(1).commandLine,
             QStringLiteral("C:\\windows\\Notepad.exe  ") + f.fakes.programDir() +
                 QStringLiteral("\\Leasing.log"));
    // Another key does nothing, and the decorative picture opens nothing.
    QTest::keyClick(f.w()->m_logPicture, Qt::Key_X);
    f.w()->m_leasingPicture->setFocus();
    QTest::keyClick(f.w()->m_leasingPicture, key, modifiers);
    QCOMPARE(f.fakes.starter.started.size(), 2);
}

void TestKeyboard::ctrlPPrints_data() {
    QTest::addColumn<bool>("editedSince");
    QTest::newRow("after an evaluation") << false;
    QTest::newRow("after an edit, Drucken disabled") << true;
}

void TestKeyboard::ctrlPPrints() {
    QFETCH(bool, editedSince);
    test::ProgramFixture f;
    evaluated(f);
    TextBox* box = f.w()->text(5);
    box->setFocus();
    if (editedSince) {
        // The 0 is added at the end of the text and is the edit that disables "Drucken". The
        // shortcut must then do nothing at all, neither print nor write to the log.
        QTest::keyClick(box, Qt::Key_0);
    }
    const QByteArray before = f.programLog();
    QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
    if (editedSince) {
        QVERIFY(f.fakes.printer.printed.isEmpty());
        QCOMPARE(f.programLog(), before);
    } else {
        QCOMPARE(f.fakes.printer.printed.size(), 1);
        QCOMPARE(f.programLog(), before + Stamp + " wurde das Formular ausgedruckt\r\n");
    }
    // In both rows the chord itself adds no letter to the box; the one permitted difference is the
    // 0 typed above.
    QCOMPARE(box->text(), test::WorkedExample.at(4) + (editedSince ? "0" : ""));
}

// Ctrl+N is pressed in an input box and must have the same effect as the button in the window:
// boxes emptied, title reset, name window shown and the entry written.
void TestKeyboard::ctrlNStartsOver() {
    test::ProgramFixture f;
    evaluated(f);
    QTest::keyClick(f.w()->text(2), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!f.vardelin().isShown());
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    QCOMPARE(f.w()->text(2)->text(), QString());
    QCOMPARE(f.w()->caption(), QStringLiteral("Vardelin"));
    QVERIFY(f.programLog().endsWith(Stamp + " wurde eine neue Berechnung gestartet\r\n"));
}

// The values are object names, by which findChild() gets the widget. The two rows differ in how
// the focus arrives: through the Enter chain or through a direct setFocus().
void TestKeyboard::focusMarkShows_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("Auswerten, reached by Enter") << QStringLiteral("Command1");
    QTest::newRow("log picture, focused by the program") << QStringLiteral("Picture1");
}

// The control looks different with the focus than without, however the focus came.
void TestKeyboard::focusMarkShows() {
    QFETCH(QString, control);
    test::ProgramFixture f;
    f.nameVehicles();
    QWidget* widget = f.w()->findChild<QWidget*>(control);
    // Taken while the focus is still elsewhere, so it must come before either way of moving it.
    const QImage without = widget->grab().toImage();
    if (control == QStringLiteral("Command1")) {
        // Text12 is the last box of the chain, so Enter there moves the focus to Command1. Some
        // styles draw a focus frame only after Tab or a shortcut, and this way uses neither.
        f.w()->text(12)->setFocus();
        QTest::keyClick(f.w()->text(12), Qt::Key_Return);
    } else {
        widget->setFocus();
    }
    // Checked first, because a difference between the images says nothing about the focus mark
    // unless the widget really has the focus.
    QCOMPARE(QApplication::focusWidget(), widget);
    QVERIFY(widget->grab().toImage() != without);
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
