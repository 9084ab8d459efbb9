// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/logviewer.h"
#include "core/linux/linuxprogramstarter.h"
#include "core/platform/commandline.h"
#include "core/platform/runtimeerror.h"
#include "fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vardelin;

namespace {

// A stand-in program that writes its arguments, each ended by NUL, to a file.
void standIn(const QString& path, const QString& out) {
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The arguments go to a ".tmp" file that is then renamed, so once the output file exists it is
    // complete; the tests wait for just that. mv needs its full path because PATH holds only the
    // test's folder by then.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + out.toUtf8() +
                 ".tmp'\n/bin/mv '" + out.toUtf8() + ".tmp' '" + out.toUtf8() + "'\n");
    script.close();
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner));
}

// Splitting "a\0b\0" gives "a", "b" and an empty rest, which is dropped. An empty file, from a
// program started without arguments, gives an empty list.
QStringList argumentsIn(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList args;
    for (const QByteArray& arg : f.readAll().split('\0')) {
        args << QString::fromUtf8(arg);
    }
    args.removeLast(); // after the last NUL
    return args;
}

// Turns the error a start throws into its number, 0 for none, so that a test can compare it. Other
// exceptions pass through.
int startError(LinuxProgramStarter& starter, const QString& line) {
    try {
        starter.start(line, 0);
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

// Replaces PATH for the whole process and puts the old value back at the end of the scope, also
// when a failed QCOMPARE leaves the test early. It cannot be copied, since each copy would restore
// PATH again.
class PathGuard {
public:
    explicit PathGuard(const QString& path)
        : m_old(qgetenv("PATH")) {
        qputenv("PATH", path.toUtf8());
    }
    ~PathGuard() { qputenv("PATH", m_old); }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    QByteArray m_old;
};

} // namespace

// Covers the splitting of a command line and then LinuxProgramStarter itself, which starts real
// processes. PATH is narrowed to a temporary folder where calculator or editor are looked up, so
// that the result does not depend on what is installed.
class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void calculatorFromPath();
    void noCalculatorIsNotFound();
    void otherPrograms();
    void editorGetsOneArgument();
};

void TestProgramStart::split_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("tail");
    QTest::newRow("program alone") << "C:\\windows\\calc.exe"
                                   << "C:\\windows\\calc.exe"
                                   << "";
    // Both blanks before the tail are dropped, but the one in "/home/a b" stays: the tail is kept
    // as one string, not split further.
    QTest::newRow("two blanks, then the tail")
        << "C:\\windows\\Notepad.exe  /home/a b/x;y\\Leasing.log"
        << "C:\\windows\\Notepad.exe"
        << "/home/a b/x;y\\Leasing.log";
    // The quotes let the program's name contain a blank and are not part of the result.
    QTest::newRow("quoted program") << "\"C:\\Program Files\\x.exe\" -a"
                                    << "C:\\Program Files\\x.exe"
                                    << "-a";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestProgramStart::split() {
    QFETCH(QString, line);
    QFETCH(QString, program);
    QFETCH(QString, tail);
    const CommandLine parts = splitCommandLine(line);
    QCOMPARE(parts.program, program);
    QCOMPARE(parts.argumentTail, tail);
}

void TestProgramStart::calculatorFromPath() {
    QTemporaryDir bin;
    const QString out = bin.path() + QStringLiteral("/ran");
    standIn(bin.path() + QStringLiteral("/galculator"), out);
    const PathGuard path(bin.path());
    // The folder for drive C is never created, so calc.exe cannot be found there and the
    // calculator has to come from PATH.
    LinuxProgramStarter starter{PathMapping(bin.path() + QStringLiteral("/c"))};
    for (const QString& line : {QStringLiteral("C:\\windows\\calc.exe"),
                                QStringLiteral("C:\\windows\\system32\\calc.exe")}) {
        // Without this the second round would find the first round's output and pass without
        // waiting for its own program.
        QFile::remove(out);
        QCOMPARE(startError(starter, line), 0);
        // The started program runs on its own, so its output is polled for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        QCOMPARE(argumentsIn(out), QStringList());
    }
}

void TestProgramStart::noCalculatorIsNotFound() {
    QTemporaryDir bin;
    // The folder is empty, so neither a calculator nor an editor can be found.
    const PathGuard path(bin.path());
    LinuxProgramStarter starter{PathMapping(bin.path())};
    QCOMPARE(startError(starter, QStringLiteral("C:\\windows\\calc.exe")), int(FileNotFound));
    QCOMPARE(startError(starter, QStringLiteral("C:\\windows\\Notepad.exe  x")), int(FileNotFound));
}

void TestProgramStart::otherPrograms() {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("c/tools"));
    // A file created this way has no execute permission, which is what the PermissionDenied check
    // below relies on.
    QFile plain(root.path() + QStringLiteral("/c/tools/plain.exe"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    LinuxProgramStarter starter{PathMapping(root.path() + QStringLiteral("/c"))};
    // The error depends on how far the path leads: "missing" is no folder under c, so the path is
    // not found, while c/tools exists and lacks only x.exe. Drive D has no place on this machine
    // and counts as a path not found; an empty line is refused as an invalid call.
    QCOMPARE(startError(starter, QStringLiteral("C:\\missing\\x.exe")), int(PathNotFound));
    QCOMPARE(startError(starter, QStringLiteral("C:\\tools\\x.exe")), int(FileNotFound));
    QCOMPARE(startError(starter, QStringLiteral("C:\\tools\\plain.exe")), int(PermissionDenied));
    QCOMPARE(startError(starter, QStringLiteral("D:\\x.exe")), int(PathNotFound));
    QCOMPARE(startError(starter, QString()), int(InvalidProcedureCall));
}

// The log's path reaches the editor as one argument, never through a shell.
void TestProgramStart::editorGetsOneArgument() {
    QTemporaryDir bin;
    const QString out = bin.path() + QStringLiteral("/args");
    standIn(bin.path() + QStringLiteral("/xdg-open"), out);
    // Blanks, both kinds of quotes and a semicolon would each split or change the path if anything
    // parsed it again.
    const QString dir = bin.path() + QStringLiteral("/Mein \"Leasing\"; touch pwned 'x'");
    QVERIFY(QDir().mkpath(dir));
    const PathGuard path(bin.path());
    LinuxProgramStarter starter{PathMapping(bin.path())};
    QCOMPARE(startError(starter, QStringLiteral("C:\\windows\\Notepad.exe  ") + dir +
                                     QStringLiteral("\\Leasing.log")),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
    // A list of exactly one element: the name is unchanged, and only the separator before
    // Leasing.log has become "/".
    QCOMPARE(argumentsIn(out), QStringList{dir + QStringLiteral("/Leasing.log")});
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));
    QVERIFY(!QFile::exists(bin.path() + QStringLiteral("/pwned")));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_programstart.moc"
