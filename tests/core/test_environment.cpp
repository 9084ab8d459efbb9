// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/environment/calculatorcommand.h"
#include "core/environment/osversion.h"
#include "fakes.h"

#include <QtTest>

using namespace vardelin;

// Checks how a system version becomes a code from 0 to 9, how that code is remembered in a cache,
// which calculator path belongs to a code, and what starting the calculator shows, sounds and
// returns. Each test on a query or a start builds its own TestPlatform, sets the answers or
// failures of its fakes, calls the function under test with them, and reads back what they
// recorded. Qt Test feeds the rows of a _data slot to the slot of the same name, so the column
// names and types there must match the QFETCH lines.
class TestEnvironment : public QObject {
    Q_OBJECT
private slots:
    void classification_data();
    void classification();
    void cacheAfterSuccess();
    void failureIsNotCached();
    void earlierCodeKeptForUnnamedSystem();
    void calculatorPaths();
    void calculatorButton_data();
    void calculatorButton();
};

// A row gives the answer of the version query and what must come of it: the returned code, whether
// the cache counts as known, and the number of message boxes. Code 0 stands for platform 0 and
// also for a system without a code of its own, and both are cached as known.
void TestEnvironment::classification_data() {
    QTest::addColumn<uint>("platform");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<uint>("suite");
    QTest::addColumn<bool>("extendedFails");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("boxes");
    QTest::newRow("0: 32-bit extension") << 0u << 3u << 10u << 0u << false << 0 << true << 0;
    QTest::newRow("1: minor 0") << 1u << 4u << 0u << 0u << false << 1 << true << 0;
    QTest::newRow("2: minor 10") << 1u << 4u << 10u << 0u << false << 2 << true << 0;
    QTest::newRow("3: minor 90") << 1u << 4u << 90u << 0u << false << 3 << true << 0;
    QTest::newRow("platform 1 tests the minor alone")
        << 1u << 9u << 10u << 0u << false << 2 << true << 0;
    QTest::newRow("4: NT 3") << 2u << 3u << 51u << 0u << false << 4 << true << 0;
    QTest::newRow("5: NT 4") << 2u << 4u << 0u << 0u << false << 5 << true << 0;
    QTest::newRow("6: 5.0") << 2u << 5u << 0u << 0u << false << 6 << true << 0;
    // Bit 0x0200 of the suite mask decides between 7 and 8: 0x0100 lacks it and gives 7, 0x0300
    // has it and gives 8.
    QTest::newRow("7: 5.1 without suite bit")
        << 2u << 5u << 1u << 0x0100u << false << 7 << true << 0;
    QTest::newRow("8: 5.1 with suite bit") << 2u << 5u << 1u << 0x0300u << false << 8 << true << 0;
    QTest::newRow("9: 5.2") << 2u << 5u << 2u << 0x0200u << false << 9 << true << 0;
    QTest::newRow("unnamed: 5.3") << 2u << 5u << 3u << 0u << false << 0 << true << 0;
    QTest::newRow("unnamed: major 6") << 2u << 6u << 0u << 0u << false << 0 << true << 0;
    QTest::newRow("unnamed: major 10 (this desktop)")
        << 2u << 10u << 0u << 0u << false << 0 << true << 0;
    QTest::newRow("unnamed: platform 3") << 3u << 5u << 1u << 0u << false << 0 << true << 0;
    QTest::newRow("unnamed: minor 20 on 1") << 1u << 4u << 20u << 0u << false << 0 << true << 0;
    // The first query succeeded, so 5.1 still yields 7, but the missing suite answer leaves the
    // cache unknown and shows one box.
    QTest::newRow("extended query fails") << 2u << 5u << 1u << 0u << true << 7 << false << 1;
}

void TestEnvironment::classification() {
    QFETCH(uint, platform);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(uint, suite);
    QFETCH(bool, extendedFails);
    QFETCH(int, code);
    QFETCH(bool, known);
    QFETCH(int, boxes);
    test::TestPlatform t;
    t.version.answer.platformId = platform;
    t.version.answer.majorVersion = major;
    t.version.answer.minorVersion = minor;
    t.version.answer.suiteMask = static_cast<std::uint16_t>(suite);
    t.version.extendedFails = extendedFails;
    OsVersionCache cache;
    QCOMPARE(getOSVersion(cache, t.version, t.messages), code);
    QCOMPARE(cache.OSVersionCode, code);
    QCOMPARE(cache.OSVersionKnown, known);
    QCOMPARE(t.messages.shown.size(), boxes);
    QCOMPARE(t.version.plainSize, 148u);
    // The second query is made for 5.1 on platform 2 and for no other row; it passes a size 8
    // bytes larger, 156 instead of 148.
    const bool extended = platform == 2 && major == 5 && minor == 1;
    QCOMPARE(t.version.extendedCalls, extended ? 1 : 0);
    if (extended) {
        QCOMPARE(t.version.extendedSize, 156u);
    }
    if (boxes) {
        QCOMPARE(t.messages.shown.at(0).text,
                 QString::fromUtf8("Das Betriebssystem konnte nicht korrekt erkannt werden:\r\n"
                                   "Fehler im API-Aufruf"));
        QCOMPARE(t.messages.shown.at(0).style, 0);
        QCOMPARE(t.messages.shown.at(0).title, QString());
    }
}

void TestEnvironment::cacheAfterSuccess() {
    test::TestPlatform t;
    t.version.answer.majorVersion = 4;
    OsVersionCache cache;
    QCOMPARE(getOSVersion(cache, t.version, t.messages), 5);
    // From here a real query would fail, so a second 5 with one call counted can only have come
    // from the cache.
    t.version.plainFails = true;
    QCOMPARE(getOSVersion(cache, t.version, t.messages), 5);
    QCOMPARE(t.version.plainCalls, 1);
    QVERIFY(t.messages.shown.isEmpty());
}

void TestEnvironment::failureIsNotCached() {
    test::TestPlatform t;
    t.version.plainFails = true;
    t.version.answer.majorVersion = 4;
    OsVersionCache cache;
    // A left-over code in a cache not marked as known must be reset to 0 by a failing query, not
    // returned.
    cache.OSVersionCode = 9;
    QCOMPARE(getOSVersion(cache, t.version, t.messages), 0);
    QCOMPARE(cache.OSVersionCode, 0);
    QVERIFY(!cache.OSVersionKnown);
    QCOMPARE(t.messages.shown.size(), 1);
    t.version.plainFails = false;
    QCOMPARE(getOSVersion(cache, t.version, t.messages), 5);
    QCOMPARE(t.version.plainCalls, 2);
    QVERIFY(cache.OSVersionKnown);
}

void TestEnvironment::earlierCodeKeptForUnnamedSystem() {
    test::TestPlatform t;
    t.version.answer.majorVersion = 5;
    t.version.answer.minorVersion = 1;
    t.version.extendedFails = true;
    OsVersionCache cache;
    // The failed second query leaves OSVersionKnown false, which is why the next call asks again
    // instead of returning at once.
    QCOMPARE(getOSVersion(cache, t.version, t.messages), 7);
    t.version.answer.majorVersion = 6; // names no system: the 7 stays
    QCOMPARE(getOSVersion(cache, t.version, t.messages), 7);
    QVERIFY(cache.OSVersionKnown);
}

void TestEnvironment::calculatorPaths() {
    // Code 0 falls in this group too, so a system without a code and a failed first query both
    // lead to the path without system32.
    for (int code = 0; code <= 3; ++code) {
        QCOMPARE(calculatorPath(code), QStringLiteral("C:\\windows\\calc.exe"));
    }
    for (int code = 4; code <= 9; ++code) {
        QCOMPARE(calculatorPath(code), QStringLiteral("C:\\windows\\system32\\calc.exe"));
    }
    // Next to the range 0 to 9 there is no path at all, so a caller must test the result before
    // using it.
    QVERIFY(!calculatorPath(10));
    QVERIFY(!calculatorPath(-1));
}

void TestEnvironment::calculatorButton_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QString>("logText");
    const QString start = QStringLiteral("start: C:\\windows\\calc.exe");
    const QString notFound =
        QString::fromUtf8("box: Calc.exe nicht gefunden\r\nRechner kann nicht gestartet werden !");
    QTest::newRow("started") << 0 << QStringList{start}
                             << QStringLiteral(" wurde der Rechner gestartet");
    const QString notFoundLog =
        QStringLiteral(" Calc.exe nicht gefunden. Rechner konnte nicht gestartet werden !");
    // 53 and 76 are treated alike. The journal fixes the order as well: start attempt, box, then
    // beep.
    QTest::newRow("file not found") << 53 << QStringList{start, notFound, "beep"} << notFoundLog;
    QTest::newRow("path not found") << 76 << QStringList{start, notFound, "beep"} << notFoundLog;
    QTest::newRow("another failure is said and recorded as such")
        << 70 << QStringList{start, "box: Rechner kann nicht gestartet werden !", "beep"}
        << QStringLiteral(" Rechner konnte nicht gestartet werden !");
}

void TestEnvironment::calculatorButton() {
    QFETCH(int, failure);
    QFETCH(QStringList, journal);
    QFETCH(QString, logText);
    test::TestPlatform t;
    t.starter.failWith = failure;
    QCOMPARE(
        startCalculator(QStringLiteral("C:\\windows\\calc.exe"), t.starter, t.messages, t.beep),
        logText);
    QCOMPARE(t.journal.entries, journal);
    // The fake records an attempt even when it then fails, so entry 0 is expected in each row.
    QCOMPARE(t.starter.started.at(0).style, 0);
    for (const test::Message& box : t.messages.shown) {
        QCOMPARE(box.style, 16);
        QCOMPARE(box.title, QStringLiteral("Startfehler  ZX"));
    }
}

QTEST_GUILESS_MAIN(TestEnvironment)
#include "test_environment.moc"
