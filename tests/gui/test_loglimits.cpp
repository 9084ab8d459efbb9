// SPDX-License-Identifier: GPL-3.0-or-later
// The built program with its start-up log out of reach: beyond the file size limit (ulimit -f),
// or held by a program that hangs. It starts all the same, loses that entry, says why to whoever
// turns the diagnostics on, and leaves the log as it was.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestLogLimits : public QObject {
    Q_OBJECT
private slots:
    void startsWhateverTheLog_data();
    void startsWhateverTheLog();
};

void TestLogLimits::startsWhateverTheLog_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("reason"); // on standard error, with vardelin.log turned on
    QTest::newRow("file size limit below the log's size")
        << false << QStringLiteral("entry lost: error 61, %1: ");
    QTest::newRow("held by a program that hangs")
        << true << QStringLiteral("entry lost: error 70, %1: held by another writer for 1000 ms");
}

void TestLogLimits::startsWhateverTheLog() {
    QFETCH(bool, held);
    QFETCH(QString, reason);
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/state/vardelin/drive_c");
    QVERIFY(QDir().mkpath(folder));
    const QString log = folder + QStringLiteral("/Leasing.log");
    const QByteArray before =
        QByteArray("Am 01.06.2002 um 09:00:00 wurde das Programm gestartet!\r\n").repeated(300);
    {
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    QProcess holder;
    if (held) {
        holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/logwriter_child"),
                     {QStringLiteral("hold"), log});
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readLine(), QByteArray("ready\n"));
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), root.path() + QStringLiteral("/state"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vardelin.log=true"));
    program.setProcessEnvironment(env);
    const rlim_t limit = held ? RLIM_INFINITY : rlim_t(before.size() / 2);
    program.setChildProcessModifier([limit] {
        // As a shell's ulimit -f leaves it; the test's own handling of the signal is not passed on.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
    });
    program.start(QStringLiteral(VARDELIN_EXECUTABLE));
    QVERIFY(program.waitForStarted());
    QByteArray errors;
    reason = reason.arg(log);
    for (int waited = 0; waited < 20000 && !errors.contains(reason.toUtf8()) &&
                         program.state() == QProcess::Running;
         waited += 50) {
        program.waitForReadyRead(50);
        errors += program.readAllStandardError();
    }
    QVERIFY2(program.state() == QProcess::Running, errors.constData());
    QVERIFY2(errors.contains(reason.toUtf8()), errors.constData());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    if (held) {
        ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
        holder.waitForFinished(10000);
    }
    QCOMPARE(readFile(log), before);
}

QTEST_GUILESS_MAIN(TestLogLimits)
#include "test_loglimits.moc"
