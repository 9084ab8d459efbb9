// SPDX-License-Identifier: GPL-3.0-or-later
// The built program between two entries: after the start-up entry, while the naming window is up,
// it holds no log open and keeps nothing beside the logs in the user's state folder; the stamps
// that earlier versions kept there are gone.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The files the process has open that are named Leasing.log, as /proc shows them.
QStringList openLogs(qint64 pid) {
    QStringList found;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds + QLatin1Char('/') + fd);
        if (target.contains(QStringLiteral("Leasing.log"))) {
            found << target;
        }
    }
    return found;
}

// Every file below the folder (links and hidden ones included), relative to it.
QStringList filesBelow(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << QDir(folder).relativeFilePath(it.next());
    }
    return found;
}

} // namespace

class TestNothingKept : public QObject {
    Q_OBJECT
private slots:
    void afterTheStartupEntry();
};

void TestNothingKept::afterTheStartupEntry() {
    QTemporaryDir root;
    const QString state = root.path() + QStringLiteral("/state");
    // What an earlier version left: a stamp of the start-up log.
    const QString stamps = state + QStringLiteral("/vardelin/stamps");
    QVERIFY(QDir().mkpath(stamps));
    {
        QFile stamp(stamps + QLatin1Char('/') + QString(64, QLatin1Char('a')));
        QVERIFY(stamp.open(QIODevice::WriteOnly));
        stamp.write("stamp\n");
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), state);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARDELIN_EXECUTABLE));
    QVERIFY(program.waitForStarted());
    const QString log = state + QStringLiteral("/vardelin/drive_c/Leasing.log");
    for (int waited = 0; waited < 20000 && !readFile(log).endsWith("gestartet!\r\n") &&
                         program.state() == QProcess::Running;
         waited += 20) {
        QThread::msleep(20);
    }
    QVERIFY(readFile(log).endsWith(" wurde das Programm gestartet!\r\n"));
    // The naming window is up and waits for the user.
    QThread::msleep(500);
    QCOMPARE(program.state(), QProcess::Running);
    QCOMPARE(openLogs(program.processId()), QStringList());
    QCOMPARE(filesBelow(state), QStringList{QStringLiteral("vardelin/drive_c/Leasing.log")});
    QVERIFY(!QFileInfo::exists(stamps));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestNothingKept)
#include "test_nothingkept.moc"
