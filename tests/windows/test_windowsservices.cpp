// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows services other than files: regional settings, program facts, the version query
// and program start.
#include "core/platform/runtimeerror.h"
#include "core/windows/windowsprogramfacts.h"
#include "core/windows/windowsprogramstarter.h"
#include "core/windows/windowsregional.h"
#include "core/windows/windowsversionquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <windows.h>

using namespace vardelin;

// The tests depend on things outside this source: German regional settings for the user, this
// program's version resource and manifest, and standin.exe in the same folder. The test regional
// also changes a setting of the user for a moment.
class TestWindowsServices : public QObject {
    Q_OBJECT
private slots:
    void regional_data();
    void regional();
    void programFacts();
    void versionQuery();
    void startMissing_data();
    void startMissing();
    void startsWithStyle_data();
    void startsWithStyle();
};

// The runner gives the user German Windows' settings; a format of the user's own wins over the
// language's default.
void TestWindowsServices::regional_data() {
    // An empty short date leaves the user's setting as it is.
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("German Windows") << QString() << "05.06.2002"
                                    << "14:03:07";
    QTest::newRow("the user's own short date") << "yyyy-MM-dd"
                                               << "2002-06-05"
                                               << "14:03:07";
}

void TestWindowsServices::regional() {
    QFETCH(QString, shortDate);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // Keeps the user's format for restoring it later; 80 characters hold the longest short date
    // format that Windows allows.
    wchar_t before[80] = {};
    QVERIFY(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, before, 80) > 0);
    if (!shortDate.isEmpty()) {
        // This changes the user's stored setting, not just this process, so it has to be undone
        // below.
        QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE,
                               shortDate.toStdWString().c_str()));
    }
    const WindowsRegional regional;
    const QString dateText = regional.dateText(QDate(2002, 6, 5));
    // Restored before the first comparison, because a failed QCOMPARE returns at once and would
    // leave the changed format with the user.
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, before);
    QCOMPARE(dateText, date);
    QCOMPARE(regional.timeText(QTime(14, 3, 7)), time);
    // Decimal comma, but no point between the thousands.
    QCOMPARE(regional.doubleToText(1234.5), QStringLiteral("1234,5"));
    QCOMPARE(regional.textToDouble(QStringLiteral("1,5")), 1.5);
}

void TestWindowsServices::programFacts() {
    const WindowsProgramFacts facts;
    QCOMPARE(facts.directory(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    QCOMPARE(facts.exeName(), QStringLiteral("test_windowsservices"));
    // From this test's own version resource, not from the build.
    QCOMPARE(QList<int>({facts.major(), facts.minor(), facts.revision()}), QList<int>({7, 8, 9}));
}

void TestWindowsServices::versionQuery() {
    WindowsVersionQuery query;
    OsVersionInfo info;
    // The caller states the structure's size before the query; a size that does not fit is
    // refused, as the last check shows with 12.
    info.size = OsVersionInfoSize;
    QVERIFY(query.query(info));
    // Declared by the manifest, so the running version and not the one of older programs.
    QCOMPARE(info.platformId, 2u);
    // Windows 11 reports 10 here as well. Without the manifest's declaration, Windows would answer
    // with major version 6.
    QCOMPARE(info.majorVersion, 10u);
    OsVersionInfoEx extended;
    extended.size = OsVersionInfoExSize;
    QVERIFY(query.queryEx(extended));
    QCOMPARE(extended.majorVersion, 10u);
    OsVersionInfo wrong;
    wrong.size = 12;
    QVERIFY(!query.query(wrong));
}

void TestWindowsServices::startMissing_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("number");
    QTest::newRow("no such file") << QStringLiteral("calc.exe") << int(FileNotFound);
    QTest::newRow("no such folder") << QStringLiteral("gone\\calc.exe") << int(PathNotFound);
    // With an empty name the path ends in a backslash and names the temporary folder itself, which
    // exists but is no program.
    QTest::newRow("a folder") << QString() << int(FileNotFound);
}

void TestWindowsServices::startMissing() {
    QFETCH(QString, program);
    QFETCH(int, number);
    QTemporaryDir tmp;
    const QString path = QDir::toNativeSeparators(tmp.path()) + QStringLiteral("\\") + program;
    WindowsProgramStarter starter;
    try {
        // Failure is reported by an exception, so coming back from this call is itself the error.
        starter.start(path, Hidden);
        QFAIL("started");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.number(), number);
    }
}

void TestWindowsServices::startsWithStyle_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("show");
    // The row asks for Hidden and still expects show value 1, a normal visible window: the style
    // is not simply handed through.
    QTest::newRow("calculator: shown, not hidden")
        << QStringLiteral("windows") << QString() << int(Hidden) << 1;
    QTest::newRow("editor: maximised with its file")
        << QStringLiteral("windows") << QStringLiteral("  C:\\Programme\\Vardelin\\Leasing.log")
        << int(MaximizedFocus) << 3;
}

void TestWindowsServices::startsWithStyle() {
    QFETCH(QString, folder);
    QFETCH(QString, tail);
    QFETCH(int, style);
    QFETCH(int, show);
    QTemporaryDir tmp;
    const QString dir = QDir::toNativeSeparators(tmp.path() + QStringLiteral("/") + folder);
    QVERIFY(QDir().mkpath(dir));
    const QString program = dir + QStringLiteral("\\calc.exe");
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/standin.exe"),
                        program));
    const QString record = tmp.path() + QStringLiteral("/record.txt");
    // Set before the start, because the new process inherits the environment as it is at that
    // moment.
    qputenv("VARDELIN_STANDIN_RECORD", QDir::toNativeSeparators(record).toUtf8());
    // The tail brings its own two blanks, and the record must show the line unchanged, blanks
    // included.
    const QString line = program + tail;
    WindowsProgramStarter().start(line, style);
    // Gives an empty text until the record exists, so the comparison below can be repeated while
    // the program is still starting. The editor row ends as "3 ", the line and a line feed.
    const auto recorded = [&record] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(
        recorded(), QString::number(show) + QLatin1Char(' ') + line + QLatin1Char('\n'), 20000);
}

QTEST_GUILESS_MAIN(TestWindowsServices)
#include "test_windowsservices.moc"
