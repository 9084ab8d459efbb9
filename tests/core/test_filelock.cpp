// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' turn on a log: taken by one descriptor at a time, waited for at most the time
// allowed, and free again once let go or once the holder's descriptor closes.
#include "core/linux/filelock.h"
#include "core/platform/runtimeerror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace vardelin;
using namespace std::chrono_literals;

class TestFileLock : public QObject {
    Q_OBJECT
private slots:
    void oneHolderAtATime();
    void waitEndsWhenTheHolderLetsGo();
    void waitGivesUp();
    void notAFileToLock();

private:
    int open() const { return ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); }
    QTemporaryDir m_dir;
    QByteArray m_path = QFile::encodeName(m_dir.filePath(QStringLiteral("Leasing.log")));
};

void TestFileLock::oneHolderAtATime() {
    const int first = open();
    const int second = open();
    FileLock lock(m_path);
    QVERIFY(lock.take(first));
    QVERIFY(!lock.take(second));
    QVERIFY(lock.letGo(first));
    QVERIFY(lock.take(second));
    ::close(second); // the kernel lets go with the descriptor
    QVERIFY(lock.take(first));
    ::close(first);
}

void TestFileLock::waitEndsWhenTheHolderLetsGo() {
    const int holder = open();
    const int waiter = open();
    FileLock lock(m_path);
    QVERIFY(lock.take(holder));
    std::thread lettingGo([&] {
        std::this_thread::sleep_for(50ms);
        lock.letGo(holder);
    });
    TurnWait wait(10s);
    QVERIFY(lock.takeWithin(waiter, wait));
    lettingGo.join();
    ::close(holder);
    ::close(waiter);
}

void TestFileLock::waitGivesUp() {
    const int holder = open();
    const int waiter = open();
    FileLock lock(m_path);
    QVERIFY(lock.take(holder));
    TurnWait wait(50ms);
    QVERIFY(!lock.takeWithin(waiter, wait));
    QVERIFY(!wait.pause()); // the time is up
    ::close(holder);
    ::close(waiter);
}

void TestFileLock::notAFileToLock() {
    FileLock lock(m_path);
    try {
        lock.take(-1);
        QFAIL("locked");
    } catch (const RuntimeError& failure) {
        QCOMPARE(failure.systemError(), EBADF);
    }
}

QTEST_GUILESS_MAIN(TestFileLock)
#include "test_filelock.moc"
