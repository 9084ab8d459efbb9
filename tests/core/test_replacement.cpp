// SPDX-License-Identifier: GPL-3.0-or-later
// The new file of a rewrite: the log's first bytes and what is written after them, put in the
// log's place with its mode only when committed; dropped, it leaves the log and its folder as
// they were.
#include "core/linux/replacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

using namespace vardelin;

namespace {

// Builds a six-byte log in a temporary folder, starts a replacement that keeps some of its first
// bytes, adds an entry, and either commits or lets the object go out of scope. Afterwards the
// log's bytes, its mode and the folder's listing are compared. A second test puts a stale new file
// in the folder and has it removed.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList namesIn(const QString& folder) {
    // Hidden and system entries are listed too, so that no stray file escapes the comparison. The
    // names come sorted, which the two-name check relies on.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestReplacement : public QObject {
    Q_OBJECT
private slots:
    void committedOrDropped_data();
    void committedOrDropped();
    void leftoverRemoved();
};

void TestReplacement::committedOrDropped_data() {
    QTest::addColumn<qint64>("keep");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("nothing kept") << qint64(0) << true << QByteArray("neu\r\n");
    // Three bytes are "a\r\n", so "b\rc" is cut off and the entry follows the first line end.
    QTest::newRow("the start kept") << qint64(3) << true << QByteArray("a\r\nneu\r\n");
    QTest::newRow("all kept") << qint64(6) << true << QByteArray("a\r\nb\rcneu\r\n");
    QTest::newRow("dropped") << qint64(3) << false << QByteArray("a\r\nb\rc");
}

void TestReplacement::committedOrDropped() {
    QFETCH(qint64, keep);
    QFETCH(bool, commit);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("Leasing.log"));
    const QByteArray path = QFile::encodeName(log);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0640);
    QCOMPARE(::write(fd, "a\r\nb\rc", 6), ssize_t(6));
    // The mode given to open is reduced by the umask, for example to 0600 under 077, so it is set
    // again here.
    QCOMPARE(::fchmod(fd, 0640), 0);
    struct stat st {};
    QCOMPARE(::fstat(fd, &st), 0);
    const LogFolder folder(path);
    FileLock lock(path);
    {
        Replacement replacement(folder, lock, fd, st, keep);
        // Before the commit the new file stands beside the log under its own name.
        QCOMPARE(namesIn(dir.path()), (QStringList{QStringLiteral("Leasing.log"),
                                                   QStringLiteral("Leasing.log.vardelin-new")}));
        replacement.write("neu\r\n");
        // The commit returns a descriptor that the caller has to close. Without a commit, the end
        // of this block destroys the replacement, before the checks and while the lock still
        // exists.
        if (commit) {
            ::close(replacement.commit());
        }
    }
    ::close(fd);
    QCOMPARE(readAll(log), after);
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("Leasing.log")});
    struct stat now {};
    QCOMPARE(::stat(path.constData(), &now), 0);
    // The mask removes the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    QCOMPARE(now.st_mode & 07777, mode_t(0640));
}

// No log exists here, so the removal has to work from the folder and the log's name alone.
void TestReplacement::leftoverRemoved() {
    QTemporaryDir dir;
    QFile left(dir.filePath(QStringLiteral("Leasing.log.vardelin-new")));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    const LogFolder folder(QFile::encodeName(dir.filePath(QStringLiteral("Leasing.log"))));
    Replacement::removeLeftover(folder);
    QCOMPARE(namesIn(dir.path()), QStringList());
}

QTEST_GUILESS_MAIN(TestReplacement)
#include "test_replacement.moc"
