// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/logviewer.h"
#include "fakes.h"

#include <QtTest>

using namespace vardelin;

// Runs openActivityLog against the fakes of a TestPlatform, one table row at a time. Each row puts
// a log with given bytes, or none, in a program folder, sets the error the starter shall fail
// with, and then compares the message boxes, program starts and event pumps with the row's counts.
// The log itself must come out unchanged.
class TestLogViewer : public QObject {
    Q_OBJECT
private slots:
    void cases_data();
    void cases();
};

void TestLogViewer::cases_data() {
    QTest::addColumn<QByteArray>("log"); // "<missing>": no log yet
    QTest::addColumn<int>("startFails");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("pumps");
    QTest::newRow("0 bytes: the box, no editor") << QByteArray("") << 0 << 1 << 0 << 0;
    QTest::newRow("1 byte: the editor") << QByteArray("x") << 0 << 0 << 1 << 1;
    QTest::newRow("no log yet: nothing") << QByteArray("<missing>") << 0 << 0 << 0 << 0;
    // Here and in the next row starts is 1 but pumps is 0: the attempt is recorded, yet events are
    // pumped only after a start that worked.
    QTest::newRow("editor missing: nothing") << QByteArray("x\r\n") << 53 << 0 << 1 << 0;
    QTest::newRow("editor fails otherwise: nothing") << QByteArray("x\r\n") << 70 << 0 << 1 << 0;
}

void TestLogViewer::cases() {
    QFETCH(QByteArray, log);
    QFETCH(int, startFails);
    QFETCH(int, boxes);
    QFETCH(int, starts);
    QFETCH(int, pumps);
    test::TestPlatform t;
    // The blank in the folder name shows up in the expected command line, where the path stands
    // without quotes.
    t.facts.dir = t.tmp.path() + QStringLiteral("/Mein Programm");
    QDir().mkpath(t.facts.dir);
    const QString file = t.facts.dir + QStringLiteral("/Leasing.log");
    if (log != "<missing>") {
        t.write(file, log);
    }
    t.starter.failWith = startFails;
    // No try block surrounds the call, so a start error that left openActivityLog would fail the
    // row.
    openActivityLog(t.files, t.facts, t.messages, t.starter, t.events);
    QCOMPARE(t.messages.shown.size(), boxes);
    if (boxes) {
        QCOMPARE(
            t.messages.shown.at(0).text,
            QString::fromUtf8("Die Datei ist leer und braucht somit nicht geöffnet zu werden !"));
        QCOMPARE(t.messages.shown.at(0).style, 64);
        QCOMPARE(t.messages.shown.at(0).title, QString::fromUtf8("Überleg doch mal !!"));
    }
    QCOMPARE(t.starter.started.size(), starts);
    if (starts) {
        QCOMPARE(t.starter.started.at(0).commandLine, QStringLiteral("C:\\windows\\Notepad.exe  ") +
                                                          t.facts.dir +
                                                          QStringLiteral("\\Leasing.log"));
        QCOMPARE(t.starter.started.at(0).style, 3);
    }
    QCOMPARE(t.events.count, pumps);
    // Where no log existed, none may have been created by looking at it.
    QCOMPARE(t.read(file), log == "<missing>" ? QByteArray("<missing>") : log);
}

QTEST_GUILESS_MAIN(TestLogViewer)
#include "test_logviewer.moc"
