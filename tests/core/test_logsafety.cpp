// SPDX-License-Identifier: GPL-3.0-or-later
// Real writer processes on one log: side by side, holding the log when killed, and killed at
// random moments while appending, rewriting and facing a full disk.
#include "core/activitylog/activitylog.h"
#include "core/activitylog/logcontent.h"
#include "core/linux/linuxfiles.h"
#include "fixedstamp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace vardelin;

namespace {

// Starts real child processes that write to one log and then checks the log's bytes: depending on
// the test, entries must be whole and present once, old lines must survive, and no other file may
// remain in the folder. Writer starts a child and can wait for its ready line, wait for its end,
// or kill it; SmallDisk supplies a file system small enough to be filled. The tests prepare a log,
// run or kill writers on it, and examine the file with the helpers below. The expected entries all
// carry the same fixed Stamp, so they can be compared byte for byte.
const QByteArray Stamp = "Am 05.06.2002 um 14:03:07";

QString childProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/logwriter_child");
}

QByteArray read(const QString& file) {
    QFile f(file);
    // A log that cannot be opened reads as a marker rather than as empty, so the comparisons fail
    // instead of passing by chance.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(file));
    }
}

QStringList leftovers(const QString& folder, const QStringList& known = {}) {
    // Hidden and System are asked for as well, so that dot files and broken links are listed too;
    // an empty result means nothing is there but the log and the known names.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Leasing.log"));
    for (const QString& name : known) {
        names.removeAll(name);
    }
    return names;
}

// One more entry by this process, as the program writes it.
void nextEntry(const QString& log) {
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent"))};
    const test::FixedStamp stamp;
    ActivityLog(files, stamp, stamp).write(log, QStringLiteral(" danach"));
}

// Lines of a well-formed log of about this size.
QByteArray lines(qsizetype size) {
    // The line is 58 bytes long with its CR LF, and the added 1 makes the result always longer
    // than asked: 2000 gives 35 lines or 2030 bytes.
    return QByteArray("Am 01.06.2002 um 09:00:00 wurde das Formular ausgedruckt\r\n")
        .repeated(size / 58 + 1);
}

// The lines of what follows `prefix`, each ended by CR LF.
QList<QByteArray> linesAfter(const QByteArray& content, qsizetype prefix) {
    QList<QByteArray> result;
    for (qsizetype at = prefix; at < content.size();) {
        const qsizetype end = content.indexOf("\r\n", at);
        if (end < 0) {
            // The marker matches no expected entry, so a tail without CR LF makes the comparison
            // fail instead of going unnoticed.
            result << "<no line end>";
            break;
        }
        result << content.mid(at, end - at);
        at = end + 2;
    }
    return result;
}

// Owns one child process. The constructor starts it, and the destructor kills it if it is still
// running, so that a failed check, which leaves the test early, leaves no writer behind. Standard
// output is kept for the ready line, while errors go straight to the test's own error output.
class Writer {
public:
    explicit Writer(const QStringList& arguments) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(childProgram(), arguments);
    }
    ~Writer() {
        if (m_process.state() != QProcess::NotRunning) {
            kill();
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Generous: a machine under heavy load starts processes slowly.
    bool waitUntilReady() {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000)) {
                qWarning("writer not ready: %s, exit %d",
                         m_process.state() == QProcess::NotRunning ? "ended" : "running",
                         m_process.exitCode());
                return false;
            }
        }
        return m_process.readLine() == "ready\n";
    }
    bool finishedWell() {
        return m_process.waitForFinished(60000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    // SIGKILL cannot be caught, so the child gets no chance to tidy up; the wait is there so that
    // it is gone before the file is looked at. Call this only while the child is held to be
    // running: afterwards processId() is 0, and ::kill with 0 signals the test's own process
    // group.
    void kill() {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(20000);
    }

private:
    QProcess m_process;
};

// A small file system of its own, so that the disk can be full; root only.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder)
        : m_folder(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        // Without root the mount is not even tried and mounted() stays false; the caller has to
        // ask before relying on the size limit.
        m_mounted = ::geteuid() == 0 && ::mount("vardelin-test", m_folder.constData(), "tmpfs",
                                                MS_NOSUID | MS_NODEV, "size=256k,mode=0755") == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH takes the mount out of the tree even if a file in it is still open, so the
        // temporary folder around it can be removed.
        if (m_mounted) {
            ::umount2(m_folder.constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    qint64 free() const {
        struct statvfs fs {};
        return ::statvfs(m_folder.constData(), &fs) == 0 ? qint64(fs.f_bavail) * fs.f_frsize : 0;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class TestLogSafety : public QObject {
    Q_OBJECT
private slots:
    void writersSideBySide_data();
    void writersSideBySide();
    void holderKilled();
    void killedAtRandom_data();
    void killedAtRandom();
    void folderSwappedInALoop();
};

void TestLogSafety::writersSideBySide_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("kept"); // the old lines as they must stand afterwards
    QTest::addColumn<bool>("linked");     // the log has a second name
    const QByteArray old = lines(100 * 1024);
    // The lone CR after x makes the log need a rewrite, which turns it into CR LF; the old lines
    // on both sides must come through unchanged.
    const QByteArray dirty = old + "x\ry\r\n" + old;
    const QByteArray mended = old + "x\r\ny\r\n" + old;
    QTest::newRow("well-formed log") << old << old << false;
    QTest::newRow("log that needs a rewrite") << dirty << mended << false;
    QTest::newRow("hard-linked log that needs a rewrite") << dirty << mended << true;
}

// Twelve programs writing at once: every entry exactly once and whole, the old lines intact.
void TestLogSafety::writersSideBySide() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, kept);
    QFETCH(bool, linked);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("Leasing.log"));
    write(log, before);
    const QString second = dir.filePath(QStringLiteral("Zweitname"));
    if (linked) {
        QCOMPARE(::link(QFile::encodeName(log).constData(), QFile::encodeName(second).constData()),
                 0);
    }
    constexpr int Writers = 12;
    constexpr int Entries = 20;
    std::vector<std::unique_ptr<Writer>> writers;
    QList<QByteArray> expected;
    for (int w = 1; w <= Writers; ++w) {
        const QString name = QStringLiteral("Programm %1").arg(w);
        writers.push_back(std::make_unique<Writer>(
            QStringList{QStringLiteral("entries"), log, name, QString::number(Entries)}));
        for (int n = 1; n <= Entries; ++n) {
            expected << Stamp + ' ' + name.toLatin1() + " Eintrag " + QByteArray::number(n);
        }
    }
    for (const auto& writer : writers) {
        QVERIFY(writer->finishedWell());
    }
    const QByteArray after = read(log);
    QVERIFY(after.startsWith(kept));
    QList<QByteArray> added = linesAfter(after, kept.size());
    // The order between the processes is open, so both lists are sorted; comparing whole lists
    // also finds lost and doubled entries among the 12 × 20 = 240.
    std::sort(added.begin(), added.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(added, expected);
    QCOMPARE(leftovers(dir.path(), {QStringLiteral("Zweitname")}), QStringList());
}

// A writer killed while it holds the log: those that wait go on, and one that cannot wait long
// enough loses its entry without touching the file.
void TestLogSafety::holderKilled() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("Leasing.log"));
    const QByteArray before = "alt\r\n";
    write(log, before);
    Writer holder({QStringLiteral("hold"), log});
    QVERIFY(holder.waitUntilReady());

    // This writer gives up after 200 ms, while the holder keeps the log until it is killed.
    LinuxFiles impatient{PathMapping(QStringLiteral("/nonexistent")),
                         std::chrono::milliseconds(200)};
    const test::FixedStamp stamp;
    ActivityLog(impatient, stamp, stamp).write(log, QStringLiteral(" verloren"));
    QCOMPARE(read(log), before);

    std::vector<std::unique_ptr<Writer>> waiting;
    for (int w = 1; w <= 3; ++w) {
        waiting.push_back(std::make_unique<Writer>(QStringList{QStringLiteral("entries"), log,
                                                               QStringLiteral("Wartend %1").arg(w),
                                                               QStringLiteral("5")}));
    }
    // Gives the three writers time to start and wait for the log. If one is slower, the checks
    // below still hold; it just had nothing to wait for.
    QThread::msleep(300);
    holder.kill();
    for (const auto& writer : waiting) {
        QVERIFY(writer->finishedWell());
    }
    const QList<QByteArray> added = linesAfter(read(log), before.size());
    QCOMPARE(added.size(), 15);
    for (int w = 1; w <= 3; ++w) {
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(added.count(Stamp + " Wartend " + QByteArray::number(w) + " Eintrag " +
                                 QByteArray::number(n)),
                     1);
        }
    }
    QCOMPARE(leftovers(dir.path()), QStringList());
}

void TestLogSafety::killedAtRandom_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("smallDisk");
    QTest::addColumn<int>("longestWait"); // microseconds after the first entry
    QTest::newRow("append") << QStringLiteral("append") << false << 3000;
    QTest::newRow("rewrite") << QStringLiteral("dirty") << false << 20000;
    QTest::newRow("full disk") << QStringLiteral("append") << true << 3000;
}

// Two hundred writers, each killed at a random moment: no entry torn, no old byte lost, and after
// the next entry nothing left beside the log.
void TestLogSafety::killedAtRandom() {
    QFETCH(QString, mode);
    QFETCH(bool, smallDisk);
    QFETCH(int, longestWait);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("log"));
    QDir().mkpath(folder);
    // Declared after the temporary folder, the disk is destroyed first, so the mount is gone
    // before the folder is deleted.
    std::optional<SmallDisk> disk;
    if (smallDisk) {
        disk.emplace(folder);
        if (!disk->mounted()) {
            QSKIP("a full disk needs a small file system of its own, which only root can mount");
        }
    }
    const QString log = folder + QStringLiteral("/Leasing.log");
    const QString filler = folder + QStringLiteral("/filler");
    // The byte FC is given as the log holds it, in Latin-1. With the stamp an entry has 260 bytes,
    // 262 with CR LF, so after the 2030 old bytes of the append log seven entries end at 3864 and
    // the eighth is the first to cross a 4096-byte page.
    const QByteArray message = " wurde eine Berechnung ausgef\xFChrt. " + QByteArray(200, 'x');
    const QByteArray entry = Stamp + message;
    const QByteArray old = lines(mode == QStringLiteral("dirty") ? 64 * 1024 : 2000);
    // The last line also lacks its CR LF here, so kept differs in two places: the lone CR and the
    // end.
    const QByteArray before = mode == QStringLiteral("dirty") ? old + "x\ry" : old;
    const QByteArray kept = mode == QStringLiteral("dirty") ? old + "x\r\ny\r\n" : old;
    // The fixed seed repeats the same sequence of random numbers in each run; the point at which
    // the kill meets the writer still varies.
    QRandomGenerator random(20020605);
    int torn = 0;
    for (int round = 0; round < 200; ++round) {
        const QString at = QStringLiteral("round %1").arg(round);
        QFile::remove(filler);
        write(log, before);
        if (disk) { // room for a few entries at most
            // Gives 0, 4096 or 8192 bytes. The filler takes the rest, and max keeps its size from
            // going negative when less than that is free.
            const qint64 room = random.bounded(3) * 4096;
            QFile fill(filler);
            if (fill.open(QIODevice::WriteOnly)) {
                fill.write(QByteArray(std::max<qint64>(disk->free() - room, 0), '\0'));
            }
        }
        Writer writer({mode, log, QString::fromLatin1(message)});
        QVERIFY2(writer.waitUntilReady(), qPrintable(at));
        QThread::usleep(random.bounded(longestWait));
        writer.kill();

        const QByteArray killed = read(log);
        // The kill comes after the first entry, so in the dirty mode one rewrite is already done
        // and the mended bytes must be there, even if a later rewrite was cut short.
        QVERIFY2(killed.startsWith(mode == QStringLiteral("dirty") ? kept : before),
                 qPrintable(at));
        if (mode == QStringLiteral("append")) {
            // Whole entries, and at most the start of one more that a note announces.
            QByteArray rest = killed.mid(before.size());
            while (rest.startsWith(entry + "\r\n")) {
                rest.remove(0, entry.size() + 2);
            }
            if (!rest.isEmpty()) {
                QVERIFY2((entry + "\r\n").startsWith(rest), qPrintable(at));
                QVERIFY2(QFile::exists(log + QStringLiteral(".vardelin-adding")), qPrintable(at));
                ++torn;
            }
        }

        if (disk) {
            QFile::remove(filler);
        }
        nextEntry(log);
        const QByteArray after = read(log);
        QVERIFY2(after.startsWith(kept), qPrintable(at));
        const QList<QByteArray> added = linesAfter(after, kept.size());
        QVERIFY2(!added.isEmpty() && added.last() == Stamp + " danach", qPrintable(at));
        // The check above guarantees at least one element, so the count is not negative. A torn
        // part left in place would show up here as a line unlike entry.
        for (const QByteArray& line : added.first(added.size() - 1)) {
            const bool dirt = mode == QStringLiteral("dirty") && (line == "x" || line.isEmpty());
            QVERIFY2(line == entry || dirt,
                     qPrintable(at + QStringLiteral(": ") + QString::fromLatin1(line.left(80))));
        }
        QCOMPARE(leftovers(folder, {QStringLiteral("filler")}), QStringList());
    }
    // Only reported: how many kills hit an entry midway depends on timing, so 0 is no failure.
    if (mode == QStringLiteral("append")) {
        qInfo("%d of 200 kills tore an entry that the next entry took back", torn);
    }
}

// Writers on a log whose path leads through a symbolic link that is swapped between two folders
// all the while: each entry lands in one folder's log, never one folder's log in the other.
void TestLogSafety::folderSwappedInALoop() {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("link"));
    const QStringList folders = {dir.filePath(QStringLiteral("A")),
                                 dir.filePath(QStringLiteral("B"))};
    for (const QString& folder : folders) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/logs")));
        // A lone CR: every entry rewrites the log.
        write(folder + QStringLiteral("/logs/Leasing.log"),
              "Ordner " + QFileInfo(folder).fileName().toLatin1() + "\r\n" + lines(4096) + "x\ry");
    }
    QVERIFY(QFile::link(folders[0], link));
    const QString log = link + QStringLiteral("/logs/Leasing.log");
    std::vector<std::unique_ptr<Writer>> writers;
    for (int w = 0; w < 4; ++w) {
        writers.push_back(std::make_unique<Writer>(
            QStringList{QStringLiteral("dirty"), log, QStringLiteral(" Eintrag")}));
    }
    for (const auto& writer : writers) {
        QVERIFY(writer->waitUntilReady());
    }
    const QByteArray swapping = QFile::encodeName(dir.filePath(QStringLiteral("swapping")));
    const QByteArray linkName = QFile::encodeName(link);
    QElapsedTimer running;
    running.start();
    for (int round = 1; running.elapsed() < 2000; ++round) {
        // The link starts at A and round 1 picks index 1, B, so the first swap already changes it.
        const QByteArray target = QFile::encodeName(folders[round % 2]);
        QCOMPARE(::symlink(target.constData(), swapping.constData()), 0);
        // rename replaces the old link in one step, so the path leads to A or to B at each moment
        // and is not missing in between.
        QCOMPARE(::rename(swapping.constData(), linkName.constData()), 0);
        QThread::usleep(200);
    }
    for (const auto& writer : writers) {
        writer->kill();
    }
    int entries = 0;
    for (const QString& folder : folders) {
        const QByteArray content = read(folder + QStringLiteral("/logs/Leasing.log"));
        const QByteArray own = "Ordner " + QFileInfo(folder).fileName().toLatin1() + "\r\n";
        QVERIFY2(content.startsWith(own), qPrintable(folder));
        // A rewrite that read one folder's log and stored it in the other would bring in the wrong
        // heading, or a second one.
        QCOMPARE(content.count("Ordner "), 1);
        entries += content.count(Stamp + " Eintrag\r\n");
    }
    // Entries may be lost during the swapping, but if all of them were, the checks above would
    // prove nothing.
    QVERIFY(entries > 0);
}

QTEST_GUILESS_MAIN(TestLogSafety)
#include "test_logsafety.moc"
