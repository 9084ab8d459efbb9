/*
 * Takes the program's two windows through start, hiding and closing, and checks which is shown or
 * loaded and how often the program was told to end. Every test builds its own ProgramFixture,
 * which opens with the naming window; nameVehicles() leads on to the comparison window. A fake
 * counts the ends, so checks can still run afterwards.
 */
#include "windowfixture.h"

#include <QtTest>

using namespace vardelin;

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void startsWithNamingWindow();
    void closingNamingAtStartEnds();
    void closingNamingWhileComparisonHiddenBringsItBack();
    void closingComparisonEndsWhenNothingElseIsOpen();
    void versionFailureBoxBeforeTheWindow();
};

void TestProgram::startsWithNamingWindow() {
    test::ProgramFixture f;
    QVERIFY(f.naming().isShown());
    QVERIFY(!f.vardelin().isLoaded());
    QVERIFY(!f.vardelin().Programmläuft);
    QCOMPARE(f.vardelin().logText(), QString());
}

void TestProgram::closingNamingAtStartEnds() {
    test::ProgramFixture f;
    f.naming().controls()->close();
    QVERIFY(!f.naming().isLoaded());
    QCOMPARE(f.fakes.end.count, 1);
}

void TestProgram::closingNamingWhileComparisonHiddenBringsItBack() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("A"), QStringLiteral("B"));
    f.w()->Command2->click();
    QVERIFY(!f.vardelin().isShown());
    // Cancels the renaming: the hidden comparison window returns with both old names, and no end
    // is counted.
    f.naming().controls()->close();
    QVERIFY(f.vardelin().isShown());
    QCOMPARE(f.w()->Label6->caption(), QStringLiteral("A"));
    QCOMPARE(f.naming().Typ2, QStringLiteral("B"));
    QCOMPARE(f.fakes.end.count, 0);
}

void TestProgram::closingComparisonEndsWhenNothingElseIsOpen() {
    test::ProgramFixture f;
    f.nameVehicles();
    QVERIFY(!f.naming().isLoaded());
    f.w()->close();
    QVERIFY(!f.vardelin().isLoaded());
    QCOMPARE(f.fakes.end.count, 1);
}

void TestProgram::versionFailureBoxBeforeTheWindow() {
    test::ProgramFixture f;
    f.fakes.version.plainFails = true;
    // Starts as true so that the check below also fails if the message never opens and the
    // callback never runs.
    bool shownBehind = true;
    f.fakes.messages.whileOpen = [&](const test::Message&) {
        shownBehind = f.vardelin().isShown();
    };
    f.nameVehicles();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QVERIFY(!shownBehind);
    QVERIFY(f.vardelin().isShown());
    QCOMPARE(f.vardelin().CalcFilename, QStringLiteral("C:\\windows\\calc.exe"));
}

QTEST_MAIN(TestProgram)
#include "test_program.moc"
