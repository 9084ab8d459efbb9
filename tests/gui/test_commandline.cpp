// SPDX-License-Identifier: GPL-3.0-or-later
// The built program's command line: help and version go to standard output and end the program
// with 0 before any window and any log entry (the program runs without any display there, so a
// start that went on to a window would end with the display message instead). Anything else is
// passed over with one German line on standard error, and the program starts as without it.
#include "core/version.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// Runs the built executable as a child process and judges it by its output, its exit code and the
// files it leaves. Each run gets a temporary folder of its own as home and state folder, so a log
// entry found there can come from that run alone. For help and version the program must end by
// itself and leave no file. In the other tests it must go on running: they wait for its log to
// fill, end it with SIGTERM and expect exit code 0.
QStringList filesUnder(const QString& folder) {
    QStringList found;
    // Hidden files count too, while folders are not listed: the empty home folder made by the test
    // does not show up in the result.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << it.next();
    }
    return found;
}

// Builds on the caller's environment but takes out what could lead to a display, so a test that
// needs a platform has to name one itself. Home and state folder point below root, which must
// outlive the program's run.
QProcessEnvironment withoutDisplay(const QTemporaryDir& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("HOME"), root.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), root.path() + QStringLiteral("/state"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    return env;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answersBeforeAnyWindow_data();
    void answersBeforeAnyWindow();
    void passesOverTheRest_data();
    void passesOverTheRest();
    void qtOptionsReachQt();
};

void TestCommandLine::answersBeforeAnyWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    const QString help = QString::fromUtf8(
        "Aufruf: vardelin [Option]\n"
        "Vergleicht die Leasingkosten zweier Fahrzeuge.\n"
        "\n"
        "Ohne Option öffnet sich das Fenster \"Fahrzeugtypeingabe\".\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     zeigt diese Hilfe an und endet\n"
        "  -v, --version  zeigt die Version an und endet\n"
        "\n"
        "Dazu versteht Vardelin die Optionen von Qt, zum Beispiel -platform, -display und "
        "-style.\n");
    const QString version = QStringLiteral("Vardelin %1\n").arg(vardelin::version::text);
    QTest::newRow("--help") << QStringList{"--help"} << 0 << help << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << help << QString();
    // Help is given second here, so the row shows that the order of the two options does not
    // decide.
    QTest::newRow("help wins over version")
        << QStringList{"--version", "--help"} << 0 << help << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
    // Both streams are used at once: the help goes to standard output, the notice about "-x" to
    // standard error, and the exit code stays 0.
    QTest::newRow("help beside an unknown option")
        << QStringList{"--help", "-x"} << 0 << help
        << QStringLiteral("Vardelin nimmt keine Argumente an und übergeht \"-x\".\n");
}

void TestCommandLine::answersBeforeAnyWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("home")));
    QProcess program;
    program.setProcessEnvironment(withoutDisplay(root));
    program.setWorkingDirectory(root.path());
    program.start(QStringLiteral(VARDELIN_EXECUTABLE), arguments);
    QVERIFY(program.waitForFinished(20000));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), output);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
    QCOMPARE(program.exitCode(), exitCode);
    // An empty list means that not even the log was begun.
    QCOMPARE(filesUnder(root.path()), QStringList());
}

void TestCommandLine::passesOverTheRest_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    const QString notice = QStringLiteral("Vardelin nimmt keine Argumente an und übergeht %1.\n");
    QTest::newRow("a file, as an \"Open with\" passes it")
        << QStringList{"Leasing.log"} << notice.arg(QStringLiteral("\"Leasing.log\""));
    QTest::newRow("unknown option, as typed")
        << QStringList{"--farbe=rot"} << notice.arg(QStringLiteral("\"--farbe=rot\""));
    QTest::newRow("several, in their order")
        << QStringList{"--farbe", "rot", "-x"}
        << notice.arg(QStringLiteral("\"--farbe\", \"rot\", \"-x\""));
    // A value makes it a different argument: no help appears, and the whole text is named as
    // typed.
    QTest::newRow("help with a value")
        << QStringList{"--help=alles"} << notice.arg(QStringLiteral("\"--help=alles\""));
    // After "--" the "-v" no longer counts as an option, so no version is printed and both are
    // named in the notice.
    QTest::newRow("end of options")
        << QStringList{"--", "-v"} << notice.arg(QStringLiteral("\"--\", \"-v\""));
    // The line break inside the name is shown as "?", which keeps the notice to a single line.
    QTest::newRow("a file name with a line break stays one line")
        << QStringList{"a\nb"} << notice.arg(QStringLiteral("\"a?b\""));
    // Expects empty standard error: an option known to Qt gets no notice even when its value is
    // missing.
    QTest::newRow("Qt option without its value") << QStringList{"-style"} << QString();
}

// Whatever else the command line holds, the program starts and records its start.
void TestCommandLine::passesOverTheRest() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QTemporaryDir root;
    QProcessEnvironment env = withoutDisplay(root);
    // Gives back a platform that withoutDisplay() took out; offscreen needs no display server.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Qt's own warnings (the offscreen platform has some) are not the program's line.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARDELIN_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    const QString log = root.path() + QStringLiteral("/state/vardelin/drive_c/Leasing.log");
    // The macro evaluates its expression anew at each try, so a fresh QFileInfo reads the current
    // size instead of a cached one. A missing file has size 0 and simply means more waiting.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(log).size() > 0, 20000);
    // A program that logged its start and then ended would have passed the wait above.
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
    // The program is expected to answer SIGTERM with an orderly end, not to be killed by the
    // signal.
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

// Qt's own options are no arguments of the program: they reach Qt, which starts as told.
void TestCommandLine::qtOptionsReachQt() {
    QTemporaryDir root;
    QProcess program;
    // No platform is set in this environment, so the start can succeed only if "-platform
    // offscreen" gets through to Qt.
    program.setProcessEnvironment(withoutDisplay(root));
    // Covers both ways of writing a value: as an argument of its own and after an equals sign.
    // Standard error is not compared here, as Qt's warnings are not silenced.
    program.start(QStringLiteral(VARDELIN_EXECUTABLE),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                   QStringLiteral("-style=fusion")});
    QVERIFY(program.waitForStarted());
    const QString log = root.path() + QStringLiteral("/state/vardelin/drive_c/Leasing.log");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(log).size() > 0, 20000);
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
