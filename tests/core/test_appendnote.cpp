// SPDX-License-Identifier: GPL-3.0-or-later
// The note of an append that may be torn: left before the write, followed by the next writer,
// which takes back only a torn part of the entry it announces.
#include "core/linux/appendnote.h"
#include "core/platform/runtimeerror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

using namespace vardelin;

class TestAppendNote : public QObject {
    Q_OBJECT
private slots:
    void followed_data();
    void followed();
    void untrustedNoteIsNotFollowed();
};

void TestAppendNote::followed_data() {
    QTest::addColumn<QByteArray>("written"); // what of the entry reached the log
    QTest::addColumn<bool>("cut");
    const QByteArray entry = "Am 05.06.2002 um 14:03:07 x\r\n";
    QTest::newRow("torn part way") << entry.left(10) << true;
    QTest::newRow("one byte of it") << entry.left(1) << true;
    QTest::newRow("whole") << entry << false;
    QTest::newRow("none of it") << QByteArray() << false;
    QTest::newRow("other bytes") << QByteArray("Am 06.06") << false;
}

void TestAppendNote::followed() {
    QFETCH(QByteArray, written);
    QFETCH(bool, cut);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("Leasing.log")));
    const QByteArray old = "a\r\nb\r\n";
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QCOMPARE(::write(fd, old.constData(), old.size()), ssize_t(old.size()));
    const LogFolder folder(path);
    const AppendNote note(folder);
    struct stat log {};
    QCOMPARE(::fstat(fd, &log), 0);
    QVERIFY(note.leave(log, "Am 05.06.2002 um 14:03:07 x\r\n"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Leasing.log.vardelin-adding"))));
    QCOMPARE(::write(fd, written.constData(), written.size()), ssize_t(written.size()));
    QCOMPARE(::fstat(fd, &log), 0);
    QCOMPARE(note.follow(fd, log), cut);
    ::close(fd);
    QFile file(dir.filePath(QStringLiteral("Leasing.log")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), cut ? old : old + written);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Leasing.log.vardelin-adding"))));
}

// A note that others may write could have been planted to cut the log: it is refused, and the
// log and the note stay as they are.
void TestAppendNote::untrustedNoteIsNotFollowed() {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("Leasing.log")));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QCOMPARE(::write(fd, "a\r\nAm", 5), ssize_t(5));
    const LogFolder folder(path);
    const AppendNote note(folder);
    struct stat log {};
    QCOMPARE(::fstat(fd, &log), 0);
    log.st_size = 3; // as it was before the torn write
    QVERIFY(note.leave(log, "Am 05.06.2002 um 14:03:07 x\r\n"));
    const QByteArray notePath = path + ".vardelin-adding";
    QCOMPARE(::chmod(notePath.constData(), 0666), 0);
    QCOMPARE(::fstat(fd, &log), 0);
    try {
        note.follow(fd, log);
        QFAIL("followed");
    } catch (const RuntimeError& failure) {
        QCOMPARE(failure.number(), int(PermissionDenied));
    }
    struct stat after {};
    QCOMPARE(::fstat(fd, &after), 0);
    QCOMPARE(qint64(after.st_size), qint64(5));
    QVERIFY(QFile::exists(QFile::decodeName(notePath)));
    ::close(fd);
}

QTEST_GUILESS_MAIN(TestAppendNote)
#include "test_appendnote.moc"
