// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfixture.h"

#include <QtTest>

using namespace vardelin;

// Whether closing a window ends the program depends on what else is still loaded. Each test builds
// its own fixture, so no window, name or end count carries over from another.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void startsWithFahrzeugtypeingabe();
    void closingFahrzeugtypeingabeAtStartEnds();
    void closingFahrzeugtypeingabeWhileVardelinHiddenBringsItBack();
    void closingComparisonEndsWhenNothingElseIsOpen();
    void versionFailureBoxBeforeTheWindow();
};

void TestProgram::startsWithFahrzeugtypeingabe() {
    test::ProgramFixture f;
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    // Stricter than not shown: a hidden window can still hold its captions, as the test with the
    // new calculation relies on.
    QVERIFY(!f.vardelin().isLoaded());
    QVERIFY(!f.program.programRuns());
    QCOMPARE(f.vardelin().logText(), QString());
}

void TestProgram::closingFahrzeugtypeingabeAtStartEnds() {
    test::ProgramFixture f;
    f.fahrzeugtypeingabe().controls()->close();
    QVERIFY(!f.fahrzeugtypeingabe().isLoaded());
    QCOMPARE(f.fakes.end.count, 1);
}

void TestProgram::closingFahrzeugtypeingabeWhileVardelinHiddenBringsItBack() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("A"), QStringLiteral("B"));
    f.w()->m_newCalculationButton->click();
    QVERIFY(!f.vardelin().isShown());
    f.fahrzeugtypeingabe().controls()->close();
    QVERIFY(f.vardelin().isShown());
    QCOMPARE(f.w()->m_headVehicle1->caption(), QStringLiteral("A"));
    QCOMPARE(f.program.state().vehicle2Name, QStringLiteral("B"));
    // The same close at start counts one end; here the hidden comparison window comes back
    // instead, with both names kept.
    QCOMPARE(f.fakes.end.count, 0);
}

void TestProgram::closingComparisonEndsWhenNothingElseIsOpen() {
    test::ProgramFixture f;
    f.nameVehicles();
    // Without this the close below would not be that of the last window.
    QVERIFY(!f.fahrzeugtypeingabe().isLoaded());
    f.w()->close();
    QVERIFY(!f.vardelin().isLoaded());
    QCOMPARE(f.fakes.end.count, 1);
}

void TestProgram::versionFailureBoxBeforeTheWindow() {
    test::ProgramFixture f;
    // Set before the vehicles are named, because naming them brings up the box and then the
    // comparison window.
    f.fakes.version.plainFails = true;
    // Starts as true so that the check below also fails if the callback never runs.
    bool shownBehind = true;
    f.fakes.messages.whileOpen = [&](const test::Message&) {
        shownBehind = f.vardelin().isShown();
    };
    f.nameVehicles();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QVERIFY(!shownBehind);
    QVERIFY(f.vardelin().isShown());
    QCOMPARE(f.vardelin().calculatorFile(), QStringLiteral("C:\\windows\\calc.exe"));
}

QTEST_MAIN(TestProgram)
#include "test_program.moc"
