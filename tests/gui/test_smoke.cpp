// SPDX-License-Identifier: GPL-3.0-or-later
// The built program itself: started headless with its drive-C folder in a temporary place, it
// writes the start-up entry there, shows its naming window and ends cleanly when asked to.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// Runs the executable as a child process and judges it from outside, by its log file, exit code
// and standard error. Both tests set the environment before start(), which hands it to the child.
// One run is ended by a signal; the other, left without display settings, must end by itself.
class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void startsAndEnds();
    void noDisplaySaysHow();
};

void TestSmoke::startsAndEnds() {
    QTemporaryDir state;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARDELIN_EXECUTABLE), {});
    QVERIFY(program.waitForStarted());
    const QString log = state.path() + QStringLiteral("/vardelin/drive_c/Leasing.log");
    // Size counts too, since a file can exist before its text is written.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log) && QFileInfo(log).size() > 0, 20000);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray entry = file.readAll();
    // The pattern starts at the first byte, so an entry such as "Am 05.06.2002 um 14:03:07 wurde
    // das Programm gestartet!" must open the log.
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^Am \\d\\d\\.\\d\\d\\.\\d{4} um \\d\\d:\\d\\d:\\d\\d wurde "
                                "das Programm gestartet!\r\n$"))
                 .match(QString::fromLatin1(entry))
                 .hasMatch(),
             entry.constData());
    // Gives a crash just after the log entry time to show in state().
    QTest::qWait(300);
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
    // SIGTERM's default action would give CrashExit, so the program must catch it and return 0.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestSmoke::noDisplaySaysHow() {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, as an inherited "offscreen" would let the program start without a
    // display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARDELIN_EXECUTABLE), {});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().contains("xvfb-run"));
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "test_smoke.moc"
