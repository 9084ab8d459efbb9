// SPDX-License-Identifier: GPL-3.0-or-later
// The folder of one log: opened once, not through a final symbolic link, and every name found in
// that one folder, whatever happens to the path meanwhile.
#include "core/linux/logfolder.h"
#include "core/platform/runtimeerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

using namespace vardelin;

namespace {

// A failed check here returns from this helper only: the test is marked as failed, but its
// remaining lines still run.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Takes over the descriptor and closes it, so a call can be nested in a comparison. Reads from
// offset 0 whatever the file position, and at most 64 bytes, so contents must stay shorter than
// that. A descriptor of -1 makes pread fail and gives "<unread>", which no expected content
// equals.
QByteArray readFd(int fd) {
    char bytes[64] = {};
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    return n < 0 ? QByteArray("<unread>") : QByteArray(bytes, int(n));
}

} // namespace

class TestLogFolder : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void namesStayInTheFolderOpened();
    void removeAndRename();
};

void TestLogFolder::refused_data() {
    QTest::addColumn<QString>("path"); // below the temporary folder; "link" leads to "real"
    QTest::addColumn<int>("error");
    QTest::newRow("folder missing") << "gone/Leasing.log" << int(PathNotFound);
    // "real" exists, so this row would open if the link were followed.
    QTest::newRow("folder is a symbolic link") << "link/Leasing.log" << int(PathNotFound);
    // From here on the folder part can be opened, and it is the last part of the path that cannot
    // name a log: empty, "." or "..".
    QTest::newRow("no name") << "real/" << int(PathFileAccessError);
    QTest::newRow("the folder itself") << "real/." << int(PathFileAccessError);
    QTest::newRow("the folder above") << "real/.." << int(PathFileAccessError);
}

void TestLogFolder::refused() {
    QFETCH(QString, path);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("real"))));
    QVERIFY(
        QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
    try {
        const LogFolder folder(QFile::encodeName(dir.filePath(path)));
        QFAIL("opened");
    } catch (const RuntimeError& failure) {
        QCOMPARE(failure.number(), error);
    }
}

// The folder is swapped for another after it was opened: the names still lead into the first.
void TestLogFolder::namesStayInTheFolderOpened() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prog"));
    QVERIFY(QDir().mkpath(path));
    write(path + QStringLiteral("/Leasing.log"), "first\r\n");
    const LogFolder folder(QFile::encodeName(path + QStringLiteral("/Leasing.log")));
    QCOMPARE(folder.name(), QByteArray("Leasing.log"));
    // The open folder keeps its identity under the new name, and the path is then free for a
    // second folder with a log of the same name.
    QVERIFY(QDir().rename(path, dir.filePath(QStringLiteral("moved"))));
    QVERIFY(QDir().mkpath(path));
    write(path + QStringLiteral("/Leasing.log"), "second\r\n");
    QCOMPARE(readFd(folder.open(folder.name(), O_RDONLY)), QByteArray("first\r\n"));
    struct stat st {};
    QVERIFY(folder.status(folder.name(), st));
    // "first\r\n" has 7 bytes and "second\r\n" has 8, so the size tells which of the two files was
    // looked up.
    QCOMPARE(qint64(st.st_size), qint64(7));
    QVERIFY(folder.sync());
}

void TestLogFolder::removeAndRename() {
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("Leasing.log.new")), "new\r\n");
    // The log need not exist yet: only its folder is opened here.
    const LogFolder folder(QFile::encodeName(dir.filePath(QStringLiteral("Leasing.log"))));
    QVERIFY(folder.rename("Leasing.log.new", "Leasing.log"));
    QCOMPARE(readFd(folder.open("Leasing.log", O_RDONLY)), QByteArray("new\r\n"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Leasing.log.new"))));
    QVERIFY(folder.remove("Leasing.log"));
    // A name that is already missing counts as removed, unlike in the rename below, which needs
    // its source.
    QVERIFY(folder.remove("Leasing.log")); // gone already
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Leasing.log"))));
    QVERIFY(!folder.rename("Leasing.log.new", "Leasing.log"));
    // Has to come straight after the failed rename, as another system call in between could change
    // errno.
    QCOMPARE(errno, ENOENT);
}

QTEST_GUILESS_MAIN(TestLogFolder)
#include "test_logfolder.moc"
