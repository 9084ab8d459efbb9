// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfixture.h"

#include <QtTest>

using namespace vardelin;

namespace {

// Checks the window that asks for the two vehicle names, from its layout and keyboard handling to
// the hand-over to the comparison window. Accepted names are stored in Typ1 and Typ2, appear in
// the comparison window and unload the entry window; refused ones raise a box and change neither
// the stored names nor the other window. The tests also follow the entry that starting the program
// writes to a startup log, which is separate from the log of evaluations. Clock, files, message
// boxes and program end are fakes, so the expected texts can contain a fixed time.
const QString BothNeeded = QStringLiteral("Beide Eingaben erforderlich !!");
const QString MustDiffer = QString::fromUtf8("Die beiden Typen müssen sich unterscheiden !!");
// Compared with the whole content of the startup log, so it proves both the wording and that there
// is exactly one entry.
const QByteArray StartupEntry = "Am 05.06.2002 um 14:03:07 wurde das Programm gestartet!\r\n";

} // namespace

class TestFahrzeugtypeingabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void layout();
    void nameChecks_data();
    void nameChecks();
    void rejectionChangesNothing();
    void defaultsByDoubleClick();
    void enterMovesOn();
    void startupEntry();
    void startupEntryFailureStillOpens();
    void noStartupEntryOnceRunning();
    void endStopsAtOnce();
};

void TestFahrzeugtypeingabe::layout() {
    test::ProgramFixture f;
    FahrzeugtypeingabeWindow* w = f.fahrzeugtypeingabe().controls();
    QCOMPARE(w->windowTitle(), QStringLiteral("Fahrzeugtypeingabe"));
    QCOMPARE(w->size(), QSize(312, 131));
    // The labels are looked up by object name, so renaming one in the window breaks this test at
    // run time and not when compiling.
    const auto label = [w](const char* name) {
        return w->findChild<Label*>(QString::fromLatin1(name));
    };
    QCOMPARE(label("Label3")->caption(), QStringLiteral("Angabe von zwei Fahrzeugtypen"));
    QCOMPARE(label("Label3")->geometry(), QRect(8, 3, 305, 17));
    QCOMPARE(label("Label1")->caption(), QStringLiteral("1. Fahrzeug"));
    QCOMPARE(label("Label1")->geometry(), QRect(8, 24, 129, 25));
    QCOMPARE(label("Label2")->caption(), QStringLiteral("2. Fahrzeug"));
    QCOMPARE(label("Label2")->geometry(), QRect(8, 72, 137, 25));
    QCOMPARE(w->Text1->geometry(), QRect(120, 24, 185, 25));
    QCOMPARE(w->Text2->geometry(), QRect(120, 72, 185, 25));
    QCOMPARE(w->Command1->geometry(), QRect(8, 104, 145, 25));
    QCOMPARE(w->Command2->geometry(), QRect(168, 104, 137, 25));
    QCOMPARE(w->Command1->text(), QStringLiteral("Ende"));
    QCOMPARE(w->Command2->text(), QStringLiteral("Weiter  ---->"));
    // 9.75 points are 13 pixels at 96 dpi. The value has an exact binary form, so it survives the
    // comparison unchanged.
    QCOMPARE(w->Text1->font().pointSizeF(), 9.75);
    QCOMPARE(label("Label1")->font().pointSizeF(), 9.75);
    QVERIFY(w->Command2->font().bold());
    QCOMPARE(w->Text1->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w->Text1);
    // The Tab order differs from the positions: Command2 comes before Command1, although it stands
    // to the right of it.
    QTest::keyClick(w->Text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Text2);
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Command2);
    QTest::keyClick(w->Command2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Command1);
}

void TestFahrzeugtypeingabe::nameChecks_data() {
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("message"); // empty: accepted
    // Two empty names are also equal, so this row fixes the order of the checks: emptiness is
    // tested before equality.
    QTest::newRow("both empty") << ""
                                << "" << BothNeeded;
    QTest::newRow("first empty") << ""
                                 << "B" << BothNeeded;
    QTest::newRow("second empty") << "A"
                                  << "" << BothNeeded;
    QTest::newRow("one blank, one empty") << " "
                                          << "" << BothNeeded;
    // A blank counts as a name, so the check for empty input passes and the one for equal names
    // refuses the pair. Trimming would turn this into the other message.
    QTest::newRow("two single blanks") << " "
                                       << " " << MustDiffer;
    QTest::newRow("same names") << "Golf"
                                << "Golf" << MustDiffer;
    // The comparison is exact, so case or a trailing blank is enough to make two names different.
    QTest::newRow("differ in case") << "golf"
                                    << "Golf"
                                    << "";
    QTest::newRow("differ by a trailing blank") << "Golf"
                                                << "Golf "
                                                << "";
}

void TestFahrzeugtypeingabe::nameChecks() {
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(QString, message);
    test::ProgramFixture f;
    f.nameVehicles(name1, name2);
    // The expected message also selects the branch: an empty one means that the names must be
    // accepted.
    if (message.isEmpty()) {
        QVERIFY(f.fakes.messages.shown.isEmpty());
        QCOMPARE(f.fahrzeugtypeingabe().Typ1, name1);
        QCOMPARE(f.fahrzeugtypeingabe().Typ2, name2);
        QVERIFY(f.vardelin().isShown());
        QCOMPARE(f.w()->Label6->caption(), name1);
        QCOMPARE(f.w()->Label7->caption(), name2);
        // The entry window is unloaded and not just hidden, so its fields start empty when it
        // opens again, while Typ1 and Typ2 live on.
        QVERIFY(!f.fahrzeugtypeingabe().isLoaded());
    } else {
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown.at(0).text, message);
        QCOMPARE(f.fakes.messages.shown.at(0).style, 0);
        QCOMPARE(f.fakes.messages.shown.at(0).title, QString());
        // A refusal comes before the comparison window is even loaded, and the names are stored
        // only once both checks have passed.
        QVERIFY(!f.vardelin().isLoaded());
        QCOMPARE(f.fahrzeugtypeingabe().Typ1, QString());
        QCOMPARE(QApplication::focusWidget(), f.fahrzeugtypeingabe().controls()->Text1);
        QCOMPARE(f.fahrzeugtypeingabe().controls()->Text1->text(), name1); // the texts stay
    }
}

// After "Neue Berechnung" a rejected hand-over leaves the old names and the hidden window alone.
void TestFahrzeugtypeingabe::rejectionChangesNothing() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("A"), QStringLiteral("B"));
    // Hides the comparison window, which stays loaded with its captions, and brings the entry
    // window back.
    f.w()->Command2->click();
    QVERIFY(!f.vardelin().isShown());
    // Focus checks depend on the active window, and activation arrives from the window system with
    // a delay.
    QVERIFY(QTest::qWaitForWindowActive(f.fahrzeugtypeingabe().controls()));
    f.fakes.messages.whileOpen = [&](const test::Message&) {
        QVERIFY(QApplication::focusWidget() != f.fahrzeugtypeingabe().controls()->Text1);
    };
    // Puts the focus elsewhere, so that finding it in Text1 at the end shows a real move after the
    // box was closed.
    f.fahrzeugtypeingabe().controls()->Text2->setFocus();
    // Both names are filled in, so it is the check for equal names that refuses them.
    f.nameVehicles(QStringLiteral("C"), QStringLiteral("C"));
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fahrzeugtypeingabe().Typ1, QStringLiteral("A"));
    QCOMPARE(f.fahrzeugtypeingabe().Typ2, QStringLiteral("B"));
    QCOMPARE(f.w()->Label6->caption(), QStringLiteral("A"));
    QCOMPARE(f.w()->Label7->caption(), QStringLiteral("B"));
    QVERIFY(!f.vardelin().isShown());
    QCOMPARE(QApplication::focusWidget(), f.fahrzeugtypeingabe().controls()->Text1);
}

void TestFahrzeugtypeingabe::defaultsByDoubleClick() {
    test::ProgramFixture f;
    FahrzeugtypeingabeWindow* w = f.fahrzeugtypeingabe().controls();
    // An existing text, to show that the double click replaces it and does not append to it.
    w->Text1->setText(QStringLiteral("alt"));
    QTest::mouseDClick(w->Text1, Qt::LeftButton);
    QCOMPARE(w->Text1->text(), QStringLiteral("Fahrzeug 1"));
    QCOMPARE(QApplication::focusWidget(), w->Text1);
    QTest::mouseDClick(w->Text2, Qt::LeftButton);
    QCOMPARE(w->Text2->text(), QStringLiteral("Fahrzeug 2"));
    // The second field passes the focus on to the accepting button, whereas the first one keeps
    // it. After both double clicks Enter alone is therefore enough.
    QCOMPARE(QApplication::focusWidget(), w->Command2);
    QTest::keyClick(w->Command2, Qt::Key_Return); // Enter on the focused button accepts
    QCOMPARE(f.fahrzeugtypeingabe().Typ1, QStringLiteral("Fahrzeug 1"));
    QCOMPARE(f.fahrzeugtypeingabe().Typ2, QStringLiteral("Fahrzeug 2"));
    QVERIFY(f.vardelin().isShown());
}

void TestFahrzeugtypeingabe::enterMovesOn() {
    test::ProgramFixture f;
    FahrzeugtypeingabeWindow* w = f.fahrzeugtypeingabe().controls();
    QTest::keyClicks(w->Text1, QStringLiteral("Golf"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Text2);
    // Key_Return is the main key and Key_Enter the one on the number pad; both must move on.
    QTest::keyClick(w->Text2, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w->Command2);
    QVERIFY(f.fakes.messages.shown.isEmpty()); // no check on these keys
    // The second name is still empty, and that is noticed only now, when the button is pressed.
    QTest::keyClick(w->Command2, Qt::Key_Space);
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text, BothNeeded);
    QCOMPARE(w->Text1->text(), QStringLiteral("Golf"));
}

void TestFahrzeugtypeingabe::startupEntry() {
    test::ProgramFixture f;
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()), StartupEntry);
    // The fixture returns this marker for a file that does not exist, so starting the program must
    // not create the evaluation log.
    QCOMPARE(f.programLog(), QByteArray("<missing>"));
    QVERIFY(!f.vardelin().isLoaded()); // only its state exists
}

void TestFahrzeugtypeingabe::startupEntryFailureStillOpens() {
    // Built by hand instead of through the fixture, because the file error has to be in place
    // before start() writes the entry.
    test::TestPlatform fakes;
    fakes.files.failAt(test::FakeFiles::Step::Append, PermissionDenied, true);
    Program program(fakes.platform);
    program.start();
    QVERIFY(program.fahrzeugtypeingabe().isShown());
    QCOMPARE(test::TestPlatform::read(fakes.startupLog()), QByteArray("<missing>"));
    // Logging is not essential to starting, so the failure is swallowed without a box.
    QVERIFY(fakes.messages.shown.isEmpty());
}

void TestFahrzeugtypeingabe::noStartupEntryOnceRunning() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.w()->Command2->click(); // "Neue Berechnung"
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    // The window is open for the second time, yet the log still holds the one entry: it belongs to
    // the program start and not to the loading of the window.
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()), StartupEntry);
    QCOMPARE(f.fahrzeugtypeingabe().controls()->Text1->text(), QString()); // freshly loaded
    QCOMPARE(f.fahrzeugtypeingabe().Typ1, QStringLiteral("Kombi"));
}

void TestFahrzeugtypeingabe::endStopsAtOnce() {
    test::ProgramFixture f;
    // A half-filled form must not hold up the end with a check or a question.
    f.fahrzeugtypeingabe().controls()->Text1->setText(QStringLiteral("A"));
    QTest::mouseClick(f.fahrzeugtypeingabe().controls()->Command1, Qt::LeftButton);
    // The fake counts the request instead of ending the process, so the test can go on and look at
    // the logs.
    QCOMPARE(f.fakes.end.count, 1);
    QCOMPARE(f.programLog(), QByteArray("<missing>"));
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()), StartupEntry);
}

QTEST_MAIN(TestFahrzeugtypeingabe)
#include "test_fahrzeugtypeingabe.moc"
