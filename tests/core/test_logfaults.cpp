// SPDX-License-Identifier: GPL-3.0-or-later
// The real writer with the system's file calls failing on demand: two faults in one entry, and
// file systems that cannot set a file's mode or owner.
#include "contentwithentry.h"
#include "core/activitylog/activitylog.h"
#include "core/linux/linuxfiles.h"
#include "core/linux/linuxlockedfile.h"
#include "failingcalls.h"
#include "fakes.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace vardelin;
namespace calls = vardelin::test::calls;
using vardelin::test::contentWithEntry;

namespace {

const QByteArray Stamp = "Am 05.06.2002 um 14:03:07";

QStringList leftovers(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Leasing.log"));
    return names;
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class TestLogFaults : public QObject {
    Q_OBJECT
private slots:
    void shortWriteThenAnotherFault_data();
    void shortWriteThenAnotherFault();
    void rewriteOnTheDiskBeforeItsName();
    void cannotSetModeOrOwner_data();
    void cannotSetModeOrOwner();
    void laterEntryWithEachCallFailing_data();
    void laterEntryWithEachCallFailing();
    void tornLaterEntryAfterTheFolderMoved();
    void readFailureInALaterPiece_data();
    void readFailureInALaterPiece();
};

void TestLogFaults::shortWriteThenAnotherFault_data() {
    QTest::addColumn<qsizetype>("before"); // bytes of the log before the entry
    QTest::newRow("across a page: the note comes first") << qsizetype(4000);
    QTest::newRow("within a page: the note comes when the cut fails") << qsizetype(100);
}

// An entry torn by a short write, and then each later call of that entry failing in turn: the
// torn part never stays, and the next entry lands after the old bytes.
void TestLogFaults::shortWriteThenAnotherFault() {
    QFETCH(qsizetype, before);
    const QByteArray old = QByteArray(before, 'a') + "\r\n";
    const QString message =
        QStringLiteral(" wurde eine Berechnung ausgef\u00FChrt") + QString(200, QLatin1Char('x'));
    const qint64 entrySize = Stamp.size() + message.toLatin1().size() + 2;
    for (int number = 1;; ++number) {
        test::TestPlatform t;
        t.write(t.programLog(), old);
        ActivityLog log(t.files, t.regional, t.clock);
        calls::arm({entrySize, number, EIO, {}});
        log.write(programLogPath(t.facts), message);
        const QStringList made = calls::disarm();
        QVERIFY2(!made.isEmpty() && made.first() == QStringLiteral("pwrite (short)"),
                 qPrintable(made.join(QStringLiteral(", "))));
        const QString at = made.join(QStringLiteral(", "));
        if (made.size() <= number) {
            QVERIFY(number > 1); // at least the cut back was failed
            break;
        }
        log.write(programLogPath(t.facts), QStringLiteral(" danach"));
        QVERIFY2(t.read(t.programLog()) == old + Stamp + " danach\r\n", qPrintable(at));
        QVERIFY2(leftovers(t.programDir()).isEmpty(), qPrintable(at));
    }
}

// A rewrite's bytes reach the disk before its name replaces the log's, and the folder's new name
// after it: a power cut leaves the old log or the whole new one.
void TestLogFaults::rewriteOnTheDiskBeforeItsName() {
    test::TestPlatform t;
    const QByteArray before = "a\rb\r\n";
    t.write(t.programLog(), before);
    calls::arm({});
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    const QStringList made = calls::disarm();
    QCOMPARE(t.read(t.programLog()), contentWithEntry(before, Stamp + " x"));
    const QString order = made.join(QStringLiteral(", "));
    const qsizetype renamed = made.indexOf(QStringLiteral("renameat"));
    QVERIFY2(renamed > 0 && made.lastIndexOf(QStringLiteral("fdatasync"), renamed) >= 0,
             qPrintable(order));
    QVERIFY2(made.indexOf(QStringLiteral("fsync"), renamed) > renamed, qPrintable(order));
}

void TestLogFaults::cannotSetModeOrOwner_data() {
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreign"); // the log belongs to another user
    QTest::addColumn<bool>("added");
    // FAT through FUSE: no fchmod, every file with the mode of the mount.
    QTest::newRow("no fchmod, the mode every file has")
        << QByteArray("fchmod") << ENOSYS << 0600 << false << true;
    QTest::newRow("no fchmod, another mode")
        << QByteArray("fchmod") << ENOSYS << 0644 << false << false;
    QTest::newRow("fchmod refused, another mode")
        << QByteArray("fchmod") << EPERM << 0640 << false << false;
    // A squashing NFS server: the owner cannot be given away.
    QTest::newRow("fchown refused, another owner")
        << QByteArray("fchown") << EPERM << 0600 << true << false;
}

// A rewrite goes ahead only where the new file has the log's mode and owner without help.
void TestLogFaults::cannotSetModeOrOwner() {
    QFETCH(QByteArray, call);
    QFETCH(int, error);
    QFETCH(int, mode);
    QFETCH(bool, foreign);
    QFETCH(bool, added);
    if (foreign && ::geteuid() != 0) {
        QSKIP("only root can give a log to another user");
    }
    test::TestPlatform t;
    const QByteArray before = "a\rb";
    t.write(t.programLog(), before);
    const QByteArray native = QFile::encodeName(t.programLog());
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    if (foreign) {
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
    }
    calls::arm({-1, 0, error, call});
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    calls::disarm();
    QCOMPARE(t.read(t.programLog()), added ? contentWithEntry(before, Stamp + " x") : before);
    QCOMPARE(modeOf(t.programLog()), mode_t(mode));
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

void TestLogFaults::laterEntryWithEachCallFailing_data() {
    QTest::addColumn<qsizetype>("before"); // bytes of the log before the first entry
    QTest::newRow("within a page") << qsizetype(100);
    QTest::newRow("across a page, with a note") << qsizetype(4000);
}

// An entry after another one, each of its calls failing in turn: it is whole or lost, and the
// entry after it lands after the bytes there.
void TestLogFaults::laterEntryWithEachCallFailing() {
    QFETCH(qsizetype, before);
    const QByteArray old = QByteArray(before, 'a') + "\r\n";
    const QByteArray first = old + Stamp + " x\r\n";
    for (int number = 1;; ++number) {
        test::TestPlatform t;
        t.write(t.programLog(), old);
        ActivityLog log(t.files, t.regional, t.clock);
        log.write(programLogPath(t.facts), QStringLiteral(" x"));
        calls::arm({-1, number, EIO, {}});
        log.write(programLogPath(t.facts), QStringLiteral(" y"));
        const QStringList made = calls::disarm();
        const QString at = made.join(QStringLiteral(", "));
        if (made.size() < number) {
            QVERIFY2(number > 4, qPrintable(at)); // lock, check, write and status were failed
            break;
        }
        log.write(programLogPath(t.facts), QStringLiteral(" z"));
        const QByteArray after = t.read(t.programLog());
        const QByteArray z = Stamp + " z\r\n";
        QVERIFY2(
            after == first + z || after == first + Stamp + " y\r\n" + z,
            qPrintable(at + QStringLiteral(": ") + QString::fromLatin1(after.mid(old.size()))));
        QStringList left = leftovers(t.programDir());
        if (made.last() == QStringLiteral("unlinkat (failed)")) {
            left.removeAll(QStringLiteral("Leasing.log.vardelin-adding")); // harmless, see append
        }
        QVERIFY2(left.isEmpty(), qPrintable(at + QStringLiteral(": ") + left.join(' ')));
    }
}

// A log with a second name in another folder, and that folder put in the place of the log's
// folder between two entries: the note of an entry torn in that file goes where the path leads
// now, so that the next writer takes the torn part back.
void TestLogFaults::tornLaterEntryAfterTheFolderMoved() {
    test::TestPlatform t;
    const QByteArray old = QByteArray(4000, 'a') + "\r\n"; // the later entry spans a page
    t.write(t.programLog(), old);
    const QString other = t.tmp.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    QCOMPARE(::link(QFile::encodeName(t.programLog()).constData(),
                    QFile::encodeName(other + QStringLiteral("/Leasing.log")).constData()),
             0);
    ActivityLog log(t.files, t.regional, t.clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    const QString moved = t.tmp.filePath(QStringLiteral("prog.alt"));
    QVERIFY(QDir().rename(t.programDir(), moved));
    QVERIFY(QDir().rename(other, t.programDir()));
    const QString message = QStringLiteral(" y") + QString(150, QLatin1Char('y'));
    const qint64 entrySize = Stamp.size() + message.size() + 2;
    calls::Plan torn;
    torn.shortenWriteOf = entrySize;
    torn.failEvery = "ftruncate"; // the torn part stays, and so does its note
    calls::arm(torn);
    log.write(programLogPath(t.facts), message);
    const QStringList made = calls::disarm();
    QVERIFY2(made.contains(QStringLiteral("pwrite (short)")),
             qPrintable(made.join(QStringLiteral(", "))));
    QCOMPARE(leftovers(moved), QStringList());
    QCOMPARE(leftovers(t.programDir()), QStringList{QStringLiteral("Leasing.log.vardelin-adding")});
    log.write(programLogPath(t.facts), QStringLiteral(" z"));
    QCOMPARE(t.read(t.programLog()), old + Stamp + " x\r\n" + Stamp + " z\r\n");
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

void TestLogFaults::readFailureInALaterPiece_data() {
    QTest::addColumn<qsizetype>("loneCrAt"); // -1: none, the entry is appended
    QTest::addColumn<int>("failedRead");     // which pread of the entry fails, from 1
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("added");
    const qsizetype piece = LinuxLockedFile::Piece;
    QTest::newRow("a later piece of the check") << qsizetype(-1) << 6 << EIO << false;
    QTest::newRow("the last piece of the check") << qsizetype(-1) << 24 << EIO << false;
    // The check stops at the piece with the lone CR; the copy reads on from there.
    QTest::newRow("a later piece of the mended copy") << 2 * piece + 10 << 8 << EIO << false;
    QTest::newRow("interrupted, made again") << qsizetype(-1) << 6 << EINTR << true;
}

// A pread that fails part way through a long log loses the entry and leaves the log whole; the
// next entry finds it as it was.
void TestLogFaults::readFailureInALaterPiece() {
    QFETCH(qsizetype, loneCrAt);
    QFETCH(int, failedRead);
    QFETCH(int, error);
    QFETCH(bool, added);
    const QByteArray line = "Am 01.06.2002 um 09:00:00 wurde das Formular ausgedruckt\r\n";
    QByteArray before = line.repeated(24 * LinuxLockedFile::Piece / line.size());
    if (loneCrAt >= 0) {
        before.insert(loneCrAt, '\r');
    }
    // Which call that pread is, counted from the start of the entry.
    int number = 0;
    {
        test::TestPlatform t;
        t.write(t.programLog(), before);
        calls::arm({});
        ActivityLog(t.files, t.regional, t.clock)
            .write(programLogPath(t.facts), QStringLiteral(" x"));
        const QStringList made = calls::disarm();
        for (int reads = 0; number < made.size() && reads < failedRead; ++number) {
            reads += made[number] == QStringLiteral("pread") ? 1 : 0;
        }
        QVERIFY2(made.count(QStringLiteral("pread")) >= failedRead,
                 qPrintable(made.join(QStringLiteral(", "))));
    }
    test::TestPlatform t;
    t.write(t.programLog(), before);
    ActivityLog log(t.files, t.regional, t.clock);
    calls::arm({-1, number, error, {}});
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    const QStringList made = calls::disarm();
    QCOMPARE(made.value(number - 1), QStringLiteral("pread (failed)"));
    const QByteArray x = Stamp + " x\r\n";
    QVERIFY(t.read(t.programLog()) == (added ? contentWithEntry(before, x.chopped(2)) : before));
    QCOMPARE(leftovers(t.programDir()), QStringList());
    log.write(programLogPath(t.facts), QStringLiteral(" y"));
    const QByteArray y = Stamp + " y";
    QVERIFY(t.read(t.programLog()) ==
            (added ? contentWithEntry(before, x + y) : contentWithEntry(before, y)));
}

QTEST_GUILESS_MAIN(TestLogFaults)
#include "test_logfaults.moc"
