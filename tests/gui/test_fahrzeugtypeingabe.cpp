// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfixture.h"

#include <QtTest>

using namespace vardelin;

namespace {

// Tests the entry window for the two vehicle names: its layout and tab order, the checks on the
// names, the keyboard and mouse shortcuts, and the startup entry in the log. Creating a fixture
// already starts the program, so the entry window is open and the startup entry written before a
// test's first step. Accepted names go into the program's state and from there to the comparison
// window's headings, and the entry window is unloaded; rejected ones leave both as they were.
// After "Neue Berechnung" the same window opens again in a program that still has the old names.
const QString BothNeeded = QStringLiteral("Beide Eingaben erforderlich !!");
const QString MustDiffer = QString::fromUtf8("Die beiden Typen müssen sich unterscheiden !!");
// The date and time are those of the fakes' clock, which makes the whole line predictable.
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

// Fixes positions, sizes, captions and fonts as exact values, so any change to the design has to
// be made here too.
void TestFahrzeugtypeingabe::layout() {
    test::ProgramFixture f;
    FahrzeugtypeingabeWindow* w = f.fahrzeugtypeingabe().controls();
    QCOMPARE(w->windowTitle(), QStringLiteral("Fahrzeugtypeingabe"));
    QCOMPARE(w->size(), QSize(312, 131));
    const auto label = [w](const char* name) {
        return w->findChild<Label*>(QString::fromLatin1(name));
    };
    QCOMPARE(label("Label3")->caption(), QStringLiteral("Angabe von zwei Fahrzeugtypen"));
    QCOMPARE(label("Label3")->geometry(), QRect(8, 3, 305, 17));
    QCOMPARE(label("Label1")->caption(), QStringLiteral("1. Fahrzeug"));
    QCOMPARE(label("Label1")->geometry(), QRect(8, 24, 129, 25));
    QCOMPARE(label("Label2")->caption(), QStringLiteral("2. Fahrzeug"));
    QCOMPARE(label("Label2")->geometry(), QRect(8, 72, 137, 25));
    QCOMPARE(w->m_vehicle1NameBox->geometry(), QRect(120, 24, 185, 25));
    QCOMPARE(w->m_vehicle2NameBox->geometry(), QRect(120, 72, 185, 25));
    QCOMPARE(w->m_endButton->geometry(), QRect(8, 104, 145, 25));
    QCOMPARE(w->m_onwardButton->geometry(), QRect(168, 104, 137, 25));
    QCOMPARE(w->m_endButton->text(), QStringLiteral("Ende"));
    QCOMPARE(w->m_onwardButton->text(), QStringLiteral("Weiter  ---->"));
    QCOMPARE(w->m_vehicle1NameBox->font().pointSizeF(), 9.75);
    QCOMPARE(label("Label1")->font().pointSizeF(), 9.75);
    QVERIFY(w->m_onwardButton->font().bold());
    QCOMPARE(w->m_vehicle1NameBox->text(), QString());
    // The Tab order follows the work and not the position: from the second box it goes to "Weiter"
    // on the right and only then to "Ende" on the left.
    QCOMPARE(QApplication::focusWidget(), w->m_vehicle1NameBox);
    QTest::keyClick(w->m_vehicle1NameBox, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->m_vehicle2NameBox);
    QTest::keyClick(w->m_vehicle2NameBox, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->m_onwardButton);
    QTest::keyClick(w->m_onwardButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->m_endButton);
}

// The rows also fix the order of the two checks: the one for empty names comes first, the one for
// equal names second.
void TestFahrzeugtypeingabe::nameChecks_data() {
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("message"); // empty: accepted
    // The two names are equal as well, but the missing entry is what gets reported.
    QTest::newRow("both empty") << ""
                                << "" << BothNeeded;
    QTest::newRow("first empty") << ""
                                 << "B" << BothNeeded;
    QTest::newRow("second empty") << "A"
                                  << "" << BothNeeded;
    QTest::newRow("one blank, one empty") << " "
                                          << "" << BothNeeded;
    // A blank counts as an entry, since the names are not trimmed. These two pass the first check
    // and fail the second for being equal.
    QTest::newRow("two single blanks") << " "
                                       << " " << MustDiffer;
    QTest::newRow("same names") << "Golf"
                                << "Golf" << MustDiffer;
    // The comparison distinguishes upper and lower case.
    QTest::newRow("differ in case") << "golf"
                                    << "Golf"
                                    << "";
    // A blank at the end is enough to make two names different, and it is kept in the name.
    QTest::newRow("differ by a trailing blank") << "Golf"
                                                << "Golf "
                                                << "";
}

// Hands two names over and checks both outcomes: an accepted pair has to arrive in the state and
// in the headings, a rejected one must not even load the comparison window.
void TestFahrzeugtypeingabe::nameChecks() {
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(QString, message);
    test::ProgramFixture f;
    f.nameVehicles(name1, name2);
    if (message.isEmpty()) {
        QVERIFY(f.fakes.messages.shown.isEmpty());
        QCOMPARE(f.program.state().vehicle1Name, name1);
        QCOMPARE(f.program.state().vehicle2Name, name2);
        QVERIFY(f.vardelin().isShown());
        QCOMPARE(f.w()->m_headVehicle1->caption(), name1);
        QCOMPARE(f.w()->m_headVehicle2->caption(), name2);
        // Accepting unloads the entry window and does not merely hide it, which is why it comes
        // back with empty boxes.
        QVERIFY(!f.fahrzeugtypeingabe().isLoaded());
    } else {
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QCOMPARE(f.fakes.messages.shown.at(0).text, message);
        QCOMPARE(f.fakes.messages.shown.at(0).style, 0);
        QCOMPARE(f.fakes.messages.shown.at(0).title, QString());
        QVERIFY(!f.vardelin().isLoaded());
        // No part of a rejected pair may reach the state, not even a first name that is fine by
        // itself.
        QCOMPARE(f.program.state().vehicle1Name, QString());
        QCOMPARE(QApplication::focusWidget(), f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox);
        QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox->text(),
                 name1); // the texts stay
    }
}

// After "Neue Berechnung" a rejected hand-over leaves the old names and the hidden window alone.
void TestFahrzeugtypeingabe::rejectionChangesNothing() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("A"), QStringLiteral("B"));
    // Hides the comparison window but keeps it loaded, so its headings can still be read further
    // down.
    f.w()->m_newCalculationButton->click();
    QVERIFY(!f.vardelin().isShown());
    // The focus checks below depend on the window being active; until then the application may
    // report no focus widget at all.
    QVERIFY(QTest::qWaitForWindowActive(f.fahrzeugtypeingabe().controls()));
    // Called while the box is open: the focus may move to the first box only after the message has
    // been closed.
    f.fakes.messages.whileOpen = [&](const test::Message&) {
        QVERIFY(QApplication::focusWidget() !=
                f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox);
    };
    // Moves the focus away from the first box, as its return there would otherwise prove nothing.
    f.fahrzeugtypeingabe().controls()->m_vehicle2NameBox->setFocus();
    f.nameVehicles(QStringLiteral("C"), QStringLiteral("C"));
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.program.state().vehicle1Name, QStringLiteral("A"));
    QCOMPARE(f.program.state().vehicle2Name, QStringLiteral("B"));
    // The headings are checked besides the state, because a rejected pair could have changed one
    // without the other.
    QCOMPARE(f.w()->m_headVehicle1->caption(), QStringLiteral("A"));
    QCOMPARE(f.w()->m_headVehicle2->caption(), QStringLiteral("B"));
    QVERIFY(!f.vardelin().isShown());
    QCOMPARE(QApplication::focusWidget(), f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox);
}

// A double click fills in a default name. In the first box the focus stays, in the second it moves
// on to "Weiter", so that Enter can follow at once.
void TestFahrzeugtypeingabe::defaultsByDoubleClick() {
    test::ProgramFixture f;
    FahrzeugtypeingabeWindow* w = f.fahrzeugtypeingabe().controls();
    // A text already in the box, to show that the default replaces it and is not added to it.
    w->m_vehicle1NameBox->setText(QStringLiteral("alt"));
    QTest::mouseDClick(w->m_vehicle1NameBox, Qt::LeftButton);
    QCOMPARE(w->m_vehicle1NameBox->text(), QStringLiteral("Fahrzeug 1"));
    QCOMPARE(QApplication::focusWidget(), w->m_vehicle1NameBox);
    QTest::mouseDClick(w->m_vehicle2NameBox, Qt::LeftButton);
    QCOMPARE(w->m_vehicle2NameBox->text(), QStringLiteral("Fahrzeug 2"));
    QCOMPARE(QApplication::focusWidget(), w->m_onwardButton);
    QTest::keyClick(w->m_onwardButton, Qt::Key_Return); // Enter on the focused button accepts
    QCOMPARE(f.program.state().vehicle1Name, QStringLiteral("Fahrzeug 1"));
    QCOMPARE(f.program.state().vehicle2Name, QStringLiteral("Fahrzeug 2"));
    QVERIFY(f.vardelin().isShown());
}

// Enter moves from field to field like Tab. The main key (Key_Return) and the one on the number
// pad (Key_Enter) are tried in turn.
void TestFahrzeugtypeingabe::enterMovesOn() {
    test::ProgramFixture f;
    FahrzeugtypeingabeWindow* w = f.fahrzeugtypeingabe().controls();
    QTest::keyClicks(w->m_vehicle1NameBox, QStringLiteral("Golf"));
    QTest::keyClick(w->m_vehicle1NameBox, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->m_vehicle2NameBox);
    // The second box is still empty here, and leaving it must not bring up the message; that waits
    // until "Weiter" is pressed.
    QTest::keyClick(w->m_vehicle2NameBox, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w->m_onwardButton);
    QVERIFY(f.fakes.messages.shown.isEmpty()); // no check on these keys
    QTest::keyClick(w->m_onwardButton, Qt::Key_Space);
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text, BothNeeded);
    // The rejection keeps what was typed, so that just the missing name has to be added.
    QCOMPARE(w->m_vehicle1NameBox->text(), QStringLiteral("Golf"));
}

// The startup entry goes to a log of its own. The program log does not exist yet, as nothing has
// been evaluated.
void TestFahrzeugtypeingabe::startupEntry() {
    test::ProgramFixture f;
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()), StartupEntry);
    QCOMPARE(f.programLog(), QByteArray("<missing>"));
    QVERIFY(!f.vardelin().isLoaded()); // only its state exists
}

void TestFahrzeugtypeingabe::startupEntryFailureStillOpens() {
    test::TestPlatform fakes;
    // Has to be set before the program starts. This test therefore builds the Program itself: with
    // the fixture the entry would be written before a failure could be arranged.
    fakes.files.failAt(test::FakeFiles::Step::Append, PermissionDenied, true);
    Program program(fakes.platform);
    program.start();
    QVERIFY(program.fahrzeugtypeingabe().isShown());
    QCOMPARE(test::TestPlatform::read(fakes.startupLog()), QByteArray("<missing>"));
    // A log that cannot be written neither stops the start nor shows a message.
    QVERIFY(fakes.messages.shown.isEmpty());
}

void TestFahrzeugtypeingabe::noStartupEntryOnceRunning() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.w()->m_newCalculationButton->click(); // "Neue Berechnung"
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    // Compares the whole log, so a second entry for the reopened window would be noticed.
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()), StartupEntry);
    QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox->text(),
             QString()); // freshly loaded
    // The boxes are empty, but the state keeps the last accepted names until a new pair is
    // accepted.
    QCOMPARE(f.program.state().vehicle1Name, QStringLiteral("Kombi"));
}

void TestFahrzeugtypeingabe::endStopsAtOnce() {
    test::ProgramFixture f;
    // One name alone would be rejected by "Weiter"; "Ende" has to work from this half-filled state
    // too.
    f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox->setText(QStringLiteral("A"));
    QTest::mouseClick(f.fahrzeugtypeingabe().controls()->m_endButton, Qt::LeftButton);
    // The fake counts the request to end and returns, so the test can go on to see that neither
    // log has gained an entry.
    QCOMPARE(f.fakes.end.count, 1);
    QCOMPARE(f.programLog(), QByteArray("<missing>"));
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()), StartupEntry);
}

QTEST_MAIN(TestFahrzeugtypeingabe)
#include "test_fahrzeugtypeingabe.moc"
