// SPDX-License-Identifier: GPL-3.0-or-later
#include "contentwithentry.h"
#include "core/activitylog/activitylog.h"
#include "core/activitylog/logcontent.h"
#include "core/linux/linuxfiles.h"
#include "core/linux/linuxlockedfile.h"
#include "fakes.h"
#include "missingpiece.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace vardelin;
using Step = test::FakeFiles::Step;
using test::contentWithEntry;

namespace {

// How an entry begins at the fakes' fixed date and time. The message follows it directly, which is
// why the messages in these tests begin with a space of their own.
const QByteArray Stamp = "Am 05.06.2002 um 14:03:07";
// Stands for "no file" in the test tables, and is also what the comparisons expect from reading a
// name that has no file.
const QString Missing = QStringLiteral("<missing>");

// Every name in the folder but the log itself: what a writer left behind.
QStringList leftovers(const QString& folder) {
    // Hidden and System are needed to see names that begin with a dot and links that lead nowhere;
    // without them such a remnant would go unnoticed.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Leasing.log"));
    return names;
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    // lstat looks at the name itself and not at what a link leads to. 0 stands for a name without
    // a file.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray all128High() {
    QByteArray bytes;
    // The counter is an int because one byte could not go past 0xFF to end the loop.
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes.append(static_cast<char>(b));
    }
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration; a slot whose name ends in
// _data fills the table from which the slot of the same name is run once per row. Most of the
// tests compare the whole bytes of the log with an expected text and then look for files left
// beside it.
class TestActivityLog : public QObject {
    Q_OBJECT
private slots:
    void fileCases_data();
    void fileCases();
    void longLogCheckedWhole_data();
    void longLogCheckedWhole();
    void appendOnlyWhereItGivesTheSameBytes_data();
    void appendOnlyWhereItGivesTheSameBytes();
    void twoCallsSameText();
    void entryAtMidnight();
    void laterEntryAfterAChange();
    void laterEntryAfterTheNameMoved_data();
    void laterEntryAfterTheNameMoved();
    void laterEntryLeavesTheLockFree();
    void startupEntryOnDriveC();
    void permissionsStay();
    void specialFiles_data();
    void specialFiles();
    void faults_data();
    void faults();
    void createdLogGoesWhenTheEntryFails();
    void realFaults();
    void tornWritesRollBack_data();
    void tornWritesRollBack();
    void unwritableAsUser();
    void fileSystemWithoutReservation();
    void leftoversOfAStoppedWriter_data();
    void leftoversOfAStoppedWriter();
    void notesOthersCouldHaveWritten_data();
    void notesOthersCouldHaveWritten();
    void appendOnlyLog_data();
    void appendOnlyLog();
    void aclsAndAttributesStay();
    void newLogInAnotherUsersFolder();
    void rewriteKeepsHoles();
    void sameSizeChangeOnCoarseTimes();
};

void TestActivityLog::fileCases_data() {
    QTest::addColumn<QByteArray>("before"); // "<missing>": no file
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("appended"); // the same file grew, rather than a mended copy
    const QString m = QStringLiteral(" wurde das Formular ausgedruckt");
    const QByteArray e = Stamp + " wurde das Formular ausgedruckt\r\n";
    QTest::newRow("no file yet") << Missing.toLatin1() << m << e << true;
    QTest::newRow("k lines") << QByteArray("a\r\nb\r\nc\r\n") << m << "a\r\nb\r\nc\r\n" + e << true;
    // An empty log has no unfinished last line, so no line end is put before the entry.
    QTest::newRow("0 bytes") << QByteArray("") << m << e << true;
    // The missing CR LF of the last line can be written in front of the entry, so the file still
    // only grows.
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << m << "a\r\nb\r\n" + e << true;
    // The missing LF belongs in the middle, which moves every byte after it. That cannot be done
    // by appending, so another file is expected under the log's name.
    QTest::newRow("lone CR becomes CR LF")
        << QByteArray("a\rb\r\n") << m << "a\r\nb\r\n" + e << false;
    // Here the LF is missing at the very end, so an appended LF completes the pair and no copy is
    // needed.
    QTest::newRow("lone CR at the end") << QByteArray("a\r") << m << "a\r\n" + e << true;
    QTest::newRow("empty lines stay")
        << QByteArray("\r\na\r\n\r\n\r\nb\r\n") << m << "\r\na\r\n\r\n\r\nb\r\n" + e << true;
    // The LF inside stays as it is, and the CR LF added before the entry only ends the last line.
    QTest::newRow("lone LF is no line end") << QByteArray("a\nb") << m << "a\nb\r\n" + e << true;
    QTest::newRow("bytes 0x80 to 0xFF unchanged") << all128High() + "\r\n"
                                                  << m << all128High() + "\r\n" + e << true;
    // The lengths are given because a NUL would otherwise end the literal: 3 bytes before, and 5
    // with the added CR LF.
    QTest::newRow("NUL bytes unchanged")
        << QByteArray("a\0b", 3) << m << QByteArray("a\0b\r\n", 5) + e << true;
    QTest::newRow("empty message ends after the time")
        << Missing.toLatin1() << QString() << Stamp + "\r\n"
        << true;
    QTest::newRow("umlaut as one byte")
        << Missing.toLatin1() << QStringLiteral(" wurde eine Berechnung ausgeführt")
        << Stamp + " wurde eine Berechnung ausgef\xFChrt\r\n"
        << true;
    // The first three characters keep their numbers as bytes, 0xA0, 0xE4 and 0xFF; the fourth has
    // no byte in the code page and becomes a question mark.
    QTest::newRow("U+00A0 to U+00FF as one byte each, U+009F outside the code page")
        << Missing.toLatin1() << QStringLiteral(" \u00A0\u00E4\u00FF\u009F")
        << Stamp + " \xA0\xE4\xFF?\r\n"
        << true;
    // The code page's own characters in 0x80 to 0x9F; Latin-1's C1 controls are not among them.
    QTest::newRow("0x80 to 0x9F by the code page")
        << Missing.toLatin1()
        << QString::fromUtf8(" \u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160"
                             "\u2039\u0152\u017D\u2018\u2019\u201C\u201D\u2022\u2013\u2014"
                             "\u02DC\u2122\u0161\u203A\u0153\u017E\u0178 \u0081\u008D\u008F"
                             "\u0090\u009D\u0080")
        << Stamp + " \x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94"
                   "\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F ??????\r\n"
        << true;
    // The euro sign has a byte, 0x80, and so has the o with acute, 0xF3; each other foreign
    // character becomes one question mark, the car too, although it takes two UTF-16 units. The
    // expected literal is split after \xF3 because the d that follows would be read as a further
    // hexadecimal digit.
    QTest::newRow("outside the code page")
        << Missing.toLatin1() << QString::fromUtf8(" € Łódź 日本 🚗")
        << Stamp + " \x80 ?\xF3" + "d? ?? ?\r\n"
        << true;
    // Logs longer than one piece of reading.
    const qsizetype piece = LinuxLockedFile::Piece;
    // A line has 7 bytes, so this is between 694 and 700 bytes longer than one piece, and whatever
    // follows it lies in a later piece.
    const QByteArray lines = QByteArray("Zeile\r\n").repeated(piece / 7 + 100);
    QTest::newRow("lone CR after the first piece")
        << lines + "b\rc\r\n" + lines << m << lines + "b\r\nc\r\n" + lines + e << false;
    // The CR has offset piece - 1, the last byte of the first piece. Only the y that opens the
    // second piece shows that it is alone, so the check has to carry the CR over from one piece to
    // the next.
    QTest::newRow("lone CR ending the first piece")
        << QByteArray(piece - 1, 'x') + "\ry\r\n"
        << m << QByteArray(piece - 1, 'x') + "\r\ny\r\n" + e << false;
    // The same place for the CR, but the next piece opens with its LF. Judging the first piece by
    // itself would take the CR for a lone one and rewrite the log for nothing.
    QTest::newRow("CR LF split between pieces")
        << QByteArray(piece - 1, 'x') + "\r\ny\r\n"
        << m << QByteArray(piece - 1, 'x') + "\r\ny\r\n" + e << true;
    // Two bytes become three throughout, so 2 * piece + 1 bytes grow to 3 * piece + 1 before the
    // last line end. The mended text thus drifts further from the old offsets with every piece.
    QTest::newRow("lone CRs in every piece")
        << QByteArray("a\r").repeated(piece) + "z" << m
        << QByteArray("a\r\n").repeated(piece) + "z\r\n" + e << false;
}

void TestActivityLog::fileCases() {
    QFETCH(QByteArray, before);
    QFETCH(QString, message);
    QFETCH(QByteArray, after);
    QFETCH(bool, appended);
    test::TestPlatform t;
    const bool existed = before != Missing.toLatin1();
    if (existed) {
        t.write(t.programLog(), before);
    }
    // Taken before the write, because a mended copy that takes over the name is another file with
    // another inode.
    const ino_t inode = inodeOf(t.programLog());
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), message);
    QCOMPARE(t.read(t.programLog()), after);
    if (existed) {
        // An equal inode means that the file grew in place. A log that did not exist before has no
        // earlier inode to compare.
        QCOMPARE(inodeOf(t.programLog()) == inode, appended);
    }
    QCOMPARE(leftovers(t.programDir()), QStringList());
    // The user is shown no message about the log.
    QVERIFY(t.messages.shown.isEmpty());
}

namespace {

// Exactly `size` bytes of numbered lines of 16 bytes, each ended by CR LF, the last one cut
// short and filled with 'x': no lone CR, and no CR at the end.
QByteArray numberedLines(qsizetype size) {
    QByteArray bytes;
    bytes.reserve(size);
    // A line is 6 bytes of "Zeile ", 8 digits and CR LF, 16 in all. For a size of 40 two lines fit
    // (32 bytes) and the 8 bytes left over are filled below.
    for (qsizetype n = 0; bytes.size() + 16 <= size; ++n) {
        bytes += "Zeile " + QByteArray::number(n).rightJustified(8, '0') + "\r\n";
    }
    bytes += QByteArray(size - bytes.size(), 'x');
    return bytes;
}

} // namespace

void TestActivityLog::longLogCheckedWhole_data() {
    QTest::addColumn<qsizetype>("at");     // where the CR is
    QTest::addColumn<QByteArray>("after"); // what follows it
    QTest::addColumn<bool>("lone");        // it must become CR LF
    const qsizetype piece = LinuxLockedFile::Piece;
    const QByteArray lines = numberedLines(16 * 1000);
    // Nine whole pieces and half of the tenth come before the CR, and more than 14 pieces follow
    // it.
    QTest::newRow("lone CR in the middle of a later piece")
        << 9 * piece + piece / 2 << "y" + numberedLines(14 * piece) << true;
    // Offset 10 * piece - 1 is the last byte of the tenth piece; the y that shows the CR to be
    // alone is the first byte of the eleventh.
    QTest::newRow("lone CR as the last byte of a later piece")
        << 10 * piece - 1 << "y" + numberedLines(13 * piece) << true;
    QTest::newRow("lone CR in the last piece") << 23 * piece + 5000 << "y" + lines << true;
    // The CR lies where it does in the row for a last byte, but its LF opens the eleventh piece,
    // so the log must keep all its bytes and only gain the entry.
    QTest::newRow("CR LF split between two later pieces")
        << 10 * piece - 1 << "\n" + numberedLines(13 * piece) << false;
}

// A log of many pieces, checked whole: a lone CR far from the start is found wherever it lies,
// and the mended log holds every other byte as it was, in order.
void TestActivityLog::longLogCheckedWhole() {
    QFETCH(qsizetype, at);
    QFETCH(QByteArray, after);
    QFETCH(bool, lone);
    // Exactly `at` bytes long and without a lone CR, so the CR put behind it has the offset `at`
    // and is the only one that can need mending.
    const QByteArray start = numberedLines(at);
    const QByteArray end = after + "Ende\r\n";
    test::TestPlatform t;
    t.write(t.programLog(), start + "\r" + end);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    const QByteArray expected = start + (lone ? "\r\n" : "\r") + end + Stamp + " x\r\n";
    const QByteArray written = t.read(t.programLog());
    // Compared first because a wrong size gives a readable message, which the comparison of the
    // bytes below does not.
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected); // not QCOMPARE: the bytes are megabytes long
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

void TestActivityLog::appendOnlyWhereItGivesTheSameBytes_data() {
    QTest::addColumn<QByteArray>("content");
    // What has to follow the content so that the result ends with the entry "E".
    QTest::addColumn<QByteArray>("appendix"); // empty: only a rewrite gives the bytes
    QTest::newRow("empty") << QByteArray() << QByteArray("E\r\n");
    QTest::newRow("lines with CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("E\r\n");
    QTest::newRow("no end") << QByteArray("a\r\nb") << QByteArray("\r\nE\r\n");
    QTest::newRow("lone CR inside") << QByteArray("a\rb\r\n") << QByteArray();
    // The CR is the first half of a line end, so the appendix begins with the missing LF alone and
    // not with a whole CR LF.
    QTest::newRow("CR at the end") << QByteArray("a\r") << QByteArray("\nE\r\n");
    QTest::newRow("only a CR") << QByteArray("\r") << QByteArray("\nE\r\n");
    // The second CR shows the first one to be alone, and an LF added at the end would complete
    // only the second.
    QTest::newRow("two CRs") << QByteArray("\r\r") << QByteArray();
    QTest::newRow("LF alone at the end") << QByteArray("a\n") << QByteArray("\r\nE\r\n");
    // The second CR belongs to the LF; the first one is alone and needs an LF in the middle.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\n") << QByteArray();
    // Two stretches without a CR, of 300 and 270 bytes, in a content where there is nothing to
    // mend.
    QTest::newRow("long lines") << QByteArray(300, 'x') + "\r\n" + QByteArray(270, 'y') + "\r\n"
                                << QByteArray("E\r\n");
    QTest::newRow("lone CR in a long line")
        << QByteArray(290, 'x') + "\r" + QByteArray(340, 'y') + "\r\n"
        << QByteArray();
    // 800 bytes in good order lie on each side of the CR, so the check has to find a single wrong
    // byte far from both ends.
    QTest::newRow("lone CR after a long clean stretch")
        << QByteArray("ab\r\n").repeated(200) + "\r" + QByteArray("ab\r\n").repeated(200)
        << QByteArray();
}

// Fed whole, in two pieces split anywhere (between CR and LF too) or byte by byte, the check
// agrees with the line algorithm, and so does the mended copy.
void TestActivityLog::appendOnlyWhereItGivesTheSameBytes() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, appendix);
    const QByteArray entry = "E";
    // The reference for everything below: the content mended line by line with the entry added.
    const QByteArray whole = contentWithEntry(content, entry);
    // Checks the table row itself before it is used: a given appendix must lead to the reference,
    // and an empty one is right only where the content cannot be kept as the beginning.
    QCOMPARE(whole == content + appendix, !appendix.isEmpty());
    const auto check = [&](const QList<QByteArrayView>& pieces, const QString& how) {
        LogShape shape;
        for (const QByteArrayView piece : pieces) {
            shape.feed(piece);
        }
        QVERIFY2(shape.needsRewrite() == appendix.isEmpty(), qPrintable(how));
        // The appendix is asked for only where no rewrite is needed; such a content has no copy to
        // check, so the check ends there.
        if (!shape.needsRewrite()) {
            QVERIFY2(shape.appendix(entry) == appendix, qPrintable(how));
            return;
        }
        // The copy keeps the bytes before the mended piece and mends the rest piece by piece.
        QByteArray copy = content.left(shape.mendFrom());
        // The repair starts in the middle of the content, so it is given the offset and the byte
        // just before it: an LF at the start is judged by whether that byte was a CR.
        LineEndRepair repair(shape.mendFrom(), shape.byteBefore());
        // Steps of 3 bytes make the pieces begin and end at changing places within the CR LF
        // pairs; the last piece holds what is left, 1 to 3 bytes.
        for (qsizetype at = shape.mendFrom(); at < content.size(); at += 3) {
            repair.feed(
                QByteArrayView(content).sliced(at, std::min<qsizetype>(3, content.size() - at)),
                copy);
        }
        // The entry is handed over without a line end, as to appendix(); the comparison below
        // expects its CR LF to be there.
        repair.finish(entry, copy);
        QVERIFY2(copy == whole, qPrintable(how));
    };
    check({content}, QStringLiteral("whole"));
    // Both parts hold at least one byte, so contents of up to one byte are not split at all.
    for (qsizetype split = 1; split < content.size(); ++split) {
        check({QByteArrayView(content).first(split), QByteArrayView(content).sliced(split)},
              QStringLiteral("split at %1").arg(split));
    }
    // For the empty content this list stays empty, which also checks a LogShape that was fed
    // nothing.
    QList<QByteArrayView> bytes;
    for (qsizetype at = 0; at < content.size(); ++at) {
        bytes << QByteArrayView(content).sliced(at, 1);
    }
    check(bytes, QStringLiteral("byte by byte"));
}

void TestActivityLog::twoCallsSameText() {
    test::TestPlatform t;
    // One ActivityLog makes both entries, so the different seconds show that the clock is read for
    // each entry and not once for the writer.
    ActivityLog log(t.files, t.regional, t.clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    t.clock.time = QTime(14, 3, 8);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()),
             QByteArray("Am 05.06.2002 um 14:03:07 x\r\nAm 05.06.2002 um 14:03:08 x\r\n"));
}

// An entry made as the day ends carries that day's date with that day's time, never the next
// day's midnight with the old date.
void TestActivityLog::entryAtMidnight() {
    // Moves on by one second with each reading: the first gives 23:59:59 on 5 June, a second one
    // would give 00:00:00 on 6 June. A writer that read the date and the time separately would
    // join the old date to midnight; the expected stamp comes from the first reading alone.
    class TickingClock : public Clock {
    public:
        QDateTime now() const override {
            const QDateTime reading = m_next;
            m_next = m_next.addSecs(1);
            return reading;
        }

    private:
        // Mutable because now() is const in the interface and yet has to move the time on.
        mutable QDateTime m_next{QDate(2002, 6, 5), QTime(23, 59, 59)};
    };
    test::TestPlatform t;
    const TickingClock clock;
    ActivityLog log(t.files, t.regional, clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()), QByteArray("Am 05.06.2002 um 23:59:59 x\r\n"));
}

// A writer that remembers how it left the log still sees every change made since, even one that
// keeps the size.
void TestActivityLog::laterEntryAfterAChange() {
    test::TestPlatform t;
    // The same ActivityLog and the same files serve both entries; a new writer would have nothing
    // to remember, and the test would show nothing.
    ActivityLog log(t.files, t.regional, t.clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    QByteArray changed = t.read(t.programLog());
    // Index 3 is the 0 of "05", so one character is exchanged for a CR. Size and inode stay the
    // same, and only the content or the times can give the change away.
    changed[3] = '\r'; // "Am \r5.06..." : a lone CR, same size
    {
        QFile file(t.programLog());
        // ReadWrite keeps the content and the file; WriteOnly by itself would cut the log to
        // nothing first.
        QVERIFY(file.open(QIODevice::ReadWrite)); // in place: the same file
        QCOMPARE(file.write(changed), changed.size());
    }
    log.write(programLogPath(t.facts), QStringLiteral(" y"));
    // The first line is mended at the place of the change, which takes a new check of the old
    // bytes and not just an append.
    QCOMPARE(t.read(t.programLog()), "Am \r\n5.06.2002 um 14:03:07 x\r\n" + Stamp + " y\r\n");
}

void TestActivityLog::laterEntryAfterTheNameMoved_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("found"); // at the log's name after the change
    // Relative to the temporary folder of the test.
    QTest::addColumn<QString>("oldPlace"); // where the first entry's file is then, "": gone
    const QByteArray other = "anderer\r\n";
    QTest::newRow("renamed away") << "rename" << QByteArray(Missing.toLatin1()) << "alt.log";
    QTest::newRow("deleted") << "delete" << QByteArray(Missing.toLatin1()) << "";
    QTest::newRow("replaced by another file") << "replace" << other << "alt.log";
    // Here the log keeps its own name and the folder above it is moved, so looking at the file's
    // name alone would not show the change.
    QTest::newRow("folder swapped") << "swap folder" << other << "prog.alt/Leasing.log";
}

// The next entry goes to the file that the log's name names now; the file of the first entry,
// wherever it is, keeps its bytes.
void TestActivityLog::laterEntryAfterTheNameMoved() {
    QFETCH(QString, change);
    QFETCH(QByteArray, found);
    QFETCH(QString, oldPlace);
    test::TestPlatform t;
    const QByteArray before = "a\r\n";
    t.write(t.programLog(), before);
    ActivityLog log(t.files, t.regional, t.clock);
    // Makes the writer know the first file, which the change below then takes away from the log's
    // name.
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    const QByteArray first = before + Stamp + " x\r\n";
    const QString old = oldPlace.isEmpty() ? QString() : t.tmp.filePath(oldPlace);
    const QString programDir = t.programDir();
    // Both kinds move the first file away; they differ only in whether another one is then written
    // at its name.
    if (change == QStringLiteral("rename") || change == QStringLiteral("replace")) {
        QVERIFY(QFile::rename(t.programLog(), old));
    } else if (change == QStringLiteral("delete")) {
        QVERIFY(QFile::remove(t.programLog()));
    } else {
        // The folder moves with the log in it, and an empty one takes its place.
        QVERIFY(QDir().rename(programDir, t.tmp.filePath(QStringLiteral("prog.alt"))));
        QVERIFY(QDir().mkpath(programDir));
    }
    if (found != Missing.toLatin1()) {
        t.write(t.programLog(), found);
    }
    log.write(programLogPath(t.facts), QStringLiteral(" y"));
    const QByteArray entry = Stamp + " y";
    // A name without a file gets a new log with this entry alone; a file found there is continued
    // by the usual rules.
    QCOMPARE(t.read(t.programLog()),
             found == Missing.toLatin1() ? entry + "\r\n" : contentWithEntry(found, entry));
    if (!old.isEmpty()) {
        // Had the writer kept using the file it had open, the second entry would have landed here.
        QCOMPARE(t.read(old), first);
    }
    QCOMPARE(leftovers(programDir), QStringList());
}

// Between two entries the log is free for any other writer; while another holds it, an entry
// waits for it as a first one does, and is lost rather than written beside the other writer.
void TestActivityLog::laterEntryLeavesTheLockFree() {
    test::TestPlatform t;
    ActivityLog log(t.files, t.regional, t.clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    // Opened separately, so that it has an open file description of its own, to which the lock
    // below belongs.
    const int other = ::open(QFile::encodeName(t.programLog()).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(other >= 0);
    const auto closeOther = qScopeGuard([&] { ::close(other); });
    // Zeroed, so that start and length are 0, which means the whole file however far it grows;
    // locks of this kind also demand that l_pid is 0.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // An open file description lock conflicts with one held through another description even
    // within one process, so this process can play the other writer. F_OFD_SETLK does not wait, so
    // its success also shows that the log was free after the first entry.
    QCOMPARE(::fcntl(other, F_OFD_SETLK, &whole), 0);
    log.write(programLogPath(t.facts), QStringLiteral(" y"));
    // The entry " y" is given up and not kept for later: it is missing from the last comparison
    // too.
    QCOMPARE(t.read(t.programLog()), Stamp + " x\r\n");
    whole.l_type = F_UNLCK;
    QCOMPARE(::fcntl(other, F_OFD_SETLK, &whole), 0);
    // The same ActivityLog works on after a lost entry, as soon as the lock is gone.
    log.write(programLogPath(t.facts), QStringLiteral(" z"));
    QCOMPARE(t.read(t.programLog()), Stamp + " x\r\n" + Stamp + " z\r\n");
}

void TestActivityLog::startupEntryOnDriveC() {
    test::TestPlatform t;
    // The folder that stands for the drive is not there at first, so the entry can only land if it
    // is created on the way.
    QVERIFY(!QFile::exists(t.driveC()));
    ActivityLog(t.files, t.regional, t.clock)
        .write(StartupLogPath, QStringLiteral(" wurde das Programm gestartet!"));
    QCOMPARE(t.read(t.startupLog()), Stamp + " wurde das Programm gestartet!\r\n");
    // The two logs are separate; an entry for the startup log leaves the other one uncreated.
    QVERIFY(!QFile::exists(t.programLog()));
}

void TestActivityLog::permissionsStay() {
    test::TestPlatform t;
    for (const QByteArray& old : {QByteArray("a\r\n"), QByteArray("a\rb")}) { // append, rewrite
        t.write(t.programLog(), old);
        // Mode 0640, which differs from the usual 0644 of a new file, so that a copy made with
        // default permissions shows.
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(t.programLog(), mode));
        // Read back and not compared with `mode`, because Qt also reports the flags for the
        // current user, which `mode` does not contain.
        const QFileDevice::Permissions set = QFile::permissions(t.programLog());
        ActivityLog(t.files, t.regional, t.clock)
            .write(programLogPath(t.facts), QStringLiteral(" p"));
        QCOMPARE(t.read(t.programLog()), contentWithEntry(old, Stamp + " p"));
        QCOMPARE(QFile::permissions(t.programLog()), set);
    }
}

namespace {

constexpr uid_t Nobody = 65534;

// The effective user "nobody" while it lives, where the test runs as root.
class AsNobody {
public:
    AsNobody()
        : m_active(::geteuid() == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Only the effective ids change, which is what allows the way back.
        if (m_active && (::setegid(Nobody) != 0 || ::seteuid(Nobody) != 0)) {
            qFatal("cannot become nobody");
        }
    }
    ~AsNobody() {
        // In the opposite order, because root's rights are needed to set the group back. Going on
        // under the wrong user would falsify all later tests, hence the abort.
        if (m_active && (::seteuid(0) != 0 || ::setegid(0) != 0)) {
            qFatal("cannot become root again");
        }
    }
    // A copy would become root again while the first object still counts on being nobody.
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    bool m_active;
};

} // namespace

void TestActivityLog::specialFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("before"); // of the log, or of the file a link names
    QTest::addColumn<QByteArray>("after");  // of the log read through its name
    QTest::addColumn<QByteArray>("other");  // of the file a link names, afterwards
    const QByteArray e = Stamp + " x\r\n";
    // The literal is split because the E would be read as part of the hexadecimal number. Its 9
    // bytes include the NUL that ends the literal. It holds a lone CR, so a writer that followed
    // the link would not just add to the target but mend it as well.
    const QByteArray binary = QByteArray("\x7F"
                                         "ELF\r\0\x01\x02",
                                         9)
                                  .repeated(100);
    QTest::newRow("symbolic link to a file") << "symlink" << binary << binary << binary;
    // The target must still be missing afterwards: opening through the link to create a log would
    // make it.
    QTest::newRow("dangling symbolic link")
        << "dangling" << QByteArray() << Missing.toLatin1() << Missing.toLatin1();
    // Appending changes the one file that both names share, so the entry is seen through both.
    QTest::newRow("hard link, appended")
        << "hardlink" << QByteArray("a\r\n") << "a\r\n" + e << "a\r\n" + e;
    // A mended copy takes over the log's name only; the other name keeps the old file with its old
    // bytes.
    QTest::newRow("hard link, rewritten")
        << "hardlink" << QByteArray("a\rb") << "a\r\nb\r\n" + e << QByteArray("a\rb");
    QTest::newRow("another user's log, appended")
        << "foreign" << QByteArray("a\r\n") << "a\r\n" + e << QByteArray();
    QTest::newRow("another user's log, rewritten")
        << "foreign" << QByteArray("a\rb") << "a\r\nb\r\n" + e << QByteArray();
    // The file itself is writable, and adding the line end and the entry creates no other name in
    // the folder.
    QTest::newRow("only the last line end missing, read-only folder")
        << "readonly" << QByteArray("a\r\nb") << "a\r\nb\r\n" + e << QByteArray();
    // Mending needs a copy in the folder, which cannot be made there, so the entry is lost and the
    // log keeps its bytes.
    QTest::newRow("lone CR, read-only folder")
        << "readonly" << QByteArray("a\rb") << QByteArray("a\rb") << QByteArray();
}

// Links are never followed, hard links are one file, owners stay, and appending needs no
// writable folder.
void TestActivityLog::specialFiles() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, other);
    const bool root = ::geteuid() == 0;
    if (kind == QStringLiteral("foreign") && !root) {
        QSKIP("only root can give a log to another user");
    }
    test::TestPlatform t;
    const QString log = t.programLog();
    const QString target = t.tmp.path() + QStringLiteral("/elsewhere");
    if (kind == QStringLiteral("symlink") || kind == QStringLiteral("hardlink")) {
        t.write(target, before);
    }
    if (kind == QStringLiteral("symlink") || kind == QStringLiteral("dangling")) {
        QVERIFY(QFile::link(target, log));
    } else if (kind == QStringLiteral("hardlink")) {
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(log).constData()),
                 0);
    } else {
        t.write(log, before);
        // Mode 0640, set explicitly so that the mode compared at the end does not depend on the
        // umask.
        QVERIFY(QFile::setPermissions(log, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup));
    }
    const QByteArray native = QFile::encodeName(log);
    if (kind == QStringLiteral("foreign")) {
        QCOMPARE(::chown(native.constData(), Nobody, Nobody), 0);
    }
    if (kind == QStringLiteral("readonly")) {
        if (root) { // root writes anywhere: the writer is nobody, who owns the log, not the folder
            // A temporary folder is open to its owner only; nobody has to be able to pass through
            // it to reach the log.
            QCOMPARE(::chmod(QFile::encodeName(t.tmp.path()).constData(), 0755), 0);
            QCOMPARE(::chown(native.constData(), Nobody, Nobody), 0);
        } else {
            // Without root the test's own folder loses its write permission, which stops its owner
            // from creating files in it.
            QVERIFY(QFile::setPermissions(t.programDir(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
    }
    struct stat was {};
    ::lstat(native.constData(), &was);
    {
        // Lasts until the end of this block, so that just the write runs as nobody and the
        // clearing up below has root's rights again.
        const std::optional<AsNobody> nobody =
            kind == QStringLiteral("readonly") ? std::make_optional<AsNobody>() : std::nullopt;
        ActivityLog(t.files, t.regional, t.clock)
            .write(programLogPath(t.facts), QStringLiteral(" x"));
    }
    // Gives the read-only folder its write permission back, without which its content could not be
    // deleted with the temporary folder.
    QFile::setPermissions(t.programDir(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    struct stat now {};
    QCOMPARE(::lstat(native.constData(), &now), 0);
    if (kind == QStringLiteral("symlink") || kind == QStringLiteral("dangling")) {
        // The name is still the link, not a file put in its place; the target is then checked
        // through `other`.
        QVERIFY(S_ISLNK(now.st_mode));
        QCOMPARE(QFile::symLinkTarget(log), target);
    } else {
        QCOMPARE(t.read(log), after);
        // A mended copy is a new file and would belong to whoever made it, so owner, group and
        // mode have to be carried over to it.
        QCOMPARE(now.st_uid, was.st_uid);
        QCOMPARE(now.st_gid, was.st_gid);
        QCOMPARE(now.st_mode, was.st_mode);
    }
    // Empty where the row has no second file.
    if (!other.isEmpty()) {
        QCOMPARE(t.read(target), other);
    }
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

void TestActivityLog::faults_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    // Its line ends are in order, so an entry is appended; the content below needs a copy and so
    // reaches the steps Replace and Commit.
    const QByteArray canonical = "a\r\n\xE4\r\n";
    const QByteArray rewritten = "a\rb";
    QTest::newRow("cannot be held") << canonical << int(Step::Lock) << int(PermissionDenied);
    QTest::newRow("reading fails") << canonical << int(Step::Read) << int(DeviceIoError);
    QTest::newRow("bad file number while reading")
        << canonical << int(Step::Read) << int(BadFileNameOrNumber);
    // The log can be held and read, and just the adding fails, so the writer has already decided
    // on an append when it is refused.
    QTest::newRow("cannot be appended to")
        << canonical << int(Step::Append) << int(PermissionDenied);
    QTest::newRow("disk full") << canonical << int(Step::Append) << int(DiskFull);
    QTest::newRow("cannot be rewritten")
        << rewritten << int(Step::Replace) << int(PermissionDenied);
    // Fails at the last step, when the copy is complete: the log must keep its old bytes and the
    // copy must not stay behind.
    QTest::newRow("replacement cannot be put in place")
        << rewritten << int(Step::Commit) << int(DeviceIoError);
    QTest::newRow("type mismatch while reading")
        << rewritten << int(Step::Read) << int(TypeMismatch);
}

void TestActivityLog::faults() {
    QFETCH(QByteArray, before);
    QFETCH(int, step);
    QFETCH(int, error);
    test::TestPlatform t;
    t.write(t.programLog(), before);
    // Hits one call only, as the second entry shows, which lands without the fault being taken
    // back.
    t.files.failAt(Step(step), error);
    ActivityLog log(t.files, t.regional, t.clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    // A lost entry leaves neither a part of itself nor a mended line end.
    QCOMPARE(t.read(t.programLog()), before);
    QCOMPARE(leftovers(t.programDir()), QStringList());
    QVERIFY(t.messages.shown.isEmpty());
    // The next entry lands as usual.
    log.write(programLogPath(t.facts), QStringLiteral(" y"));
    // The expected bytes are built from the old content and " y" alone, so a trace of the lost
    // entry would show.
    QCOMPARE(t.read(t.programLog()), contentWithEntry(before, Stamp + " y"));
}

// A log the writer made for an entry it then could not add is not left behind empty.
void TestActivityLog::createdLogGoesWhenTheEntryFails() {
    test::TestPlatform t;
    // No log is written beforehand, so the file exists only because the writer made it before the
    // adding failed.
    t.files.failAt(Step::Append, DiskFull);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    QVERIFY(!QFile::exists(t.programLog()));
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

// Each lost entry says why, to whoever turns the diagnostics on.
void TestActivityLog::realFaults() {
    QLoggingCategory::setFilterRules(QStringLiteral("vardelin.log=true"));
    // A failed check leaves the function at once; the guard resets the rules then too, so that
    // later tests do not run with the diagnostics on.
    const auto off = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    test::TestPlatform t;
    ActivityLog log(t.files, t.regional, t.clock);
    // The log's name is taken by a folder.
    QVERIFY(QDir().mkpath(t.programLog()));
    // Announced before the write, because ignoreMessage also makes the test fail where the message
    // does not come. A folder at the log's name gives EISDIR, reported as error 75.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("entry lost: error 75, ") +
                                                  t.programLog() + QStringLiteral(": ") +
                                                  QString::fromLocal8Bit(std::strerror(EISDIR))));
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    QVERIFY(QFileInfo(t.programLog()).isDir());
    // The program's folder is missing.
    t.facts.dir = t.tmp.path() + QStringLiteral("/gone");
    // The folder above the log is missing, which gives ENOENT and is reported as error 76.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("entry lost: error 76, ") +
                                                  t.facts.dir + QStringLiteral("/Leasing.log: ") +
                                                  QString::fromLocal8Bit(std::strerror(ENOENT))));
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    // Unlike the folder of the startup log, a missing program folder is not created for an entry.
    QVERIFY(!QFile::exists(t.facts.dir));
}

void TestActivityLog::tornWritesRollBack_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("append") << QByteArray(1000, 'a') + "\r\n";
    QTest::newRow("rewrite") << QByteArray(1000, 'a') + "\r";
}

// A file-size limit just above the old content makes the real write fail half way.
void TestActivityLog::tornWritesRollBack() {
    QFETCH(QByteArray, before);
    test::TestPlatform t;
    t.write(t.programLog(), before);
    // Going over the limit raises SIGXFSZ, which would end the test program; ignored, it leaves
    // the write to come back short or with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    // Only the soft limit is lowered, so it can be raised again. For the append row the log has
    // 1002 bytes and the limit is 1012: 10 bytes of the 29 of the entry fit (25 of the stamp, 4 of
    // \" x\" and CR LF), and these have to be taken back.
    tight.rlim_cur = static_cast<rlim_t>(before.size() + 10);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    // Put back before the comparisons, because a failed one leaves the function and the limit
    // would stay for all later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(t.read(t.programLog()), before);
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

void TestActivityLog::unwritableAsUser() {
    if (geteuid() == 0) {
        QSKIP("runs as root, where permission bits do not stop a write; the injected faults above "
              "cover the same paths");
    }
    test::TestPlatform t;
    const QByteArray before = "a\r\n";
    t.write(t.programLog(), before);
    // Readable but not writable: the entry cannot be added.
    QFile::setPermissions(t.programLog(), QFileDevice::ReadOwner);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()), before);
    // Writable but not readable: the old bytes cannot be checked, so nothing may be added either.
    QFile::setPermissions(t.programLog(), QFileDevice::WriteOwner);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    // Both rights again, so that the test itself can read the log.
    QFile::setPermissions(t.programLog(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(t.read(t.programLog()), before);
}

// Where the file system cannot reserve space (ramfs), entries still land whole, spanning pages too.
void TestActivityLog::fileSystemWithoutReservation() {
    test::TestPlatform t;
    const QByteArray folder = QFile::encodeName(t.programDir());
    // The mount covers the program's folder, so the log lies on the ramfs without any change to
    // its path.
    if (::geteuid() != 0 || ::mount("vardelin-test", folder.constData(), "ramfs", 0, "") != 0) {
        QSKIP("needs a file system of its own, which only root can mount");
    }
    // 4092 bytes, so that with pages of 4096 bytes the first entry puts 4 bytes on the first page
    // and 25 on the next.
    const QByteArray before = QByteArray(4090, 'a') + "\r\n";
    t.write(t.programLog(), before);
    ActivityLog log(t.files, t.regional, t.clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    log.write(programLogPath(t.facts), QStringLiteral(" y"));
    // Everything is collected before the unmounting and compared after it: a failed comparison
    // leaves the function and would leave the folder mounted.
    const QByteArray after = t.read(t.programLog());
    const QStringList left = leftovers(t.programDir());
    ::umount2(folder.constData(), MNT_DETACH);
    QCOMPARE(after, before + Stamp + " x\r\n" + Stamp + " y\r\n");
    QCOMPARE(left, QStringList());
}

void TestActivityLog::leftoversOfAStoppedWriter_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("newCopy"); // "<missing>": none
    QTest::addColumn<QByteArray>("note");    // "<missing>": none
    QTest::addColumn<QByteArray>("after");
    const QByteArray none = Missing.toLatin1();
    const QByteArray e = Stamp + " y\r\n";
    // 6 bytes long, which is the offset given in the notes below: the place where the stopped
    // writer began its entry.
    const QByteArray old = "a\r\nb\r\n";
    const QByteArray torn = "Am 05.06.2002 um 13:00:00 halb\r\n";
    // A note is a line with the device and inode of the log, the offset of the entry and its
    // length, followed by the bytes of the entry. For `torn` the line ends in "6 32". %1 and %2
    // stay open here because device and inode are known only once the test has made the log.
    const auto note = [](const QByteArray& at, const QByteArray& bytes) {
        return "vardelin-adding %1 %2 " + at + ' ' + QByteArray::number(bytes.size()) + '\n' +
               bytes;
    };
    QTest::newRow("half-built copy") << old << QByteArray("a\r\nb") << none << old + e;
    // From offset 6 on the log holds the first 10 of the 32 announced bytes, so it is cut back to
    // 6 bytes before the new entry is added.
    QTest::newRow("entry torn after the note")
        << old + torn.left(10) << none << note("6", torn) << old + e;
    // All announced bytes are there, so the entry counts as made and stays; only the note has to
    // go.
    QTest::newRow("entry complete, note still there")
        << old + torn << none << note("6", torn) << old + torn + e;
    // The log ends exactly at offset 6, so there is nothing to take back.
    QTest::newRow("note of an entry not yet begun") << old << none << note("6", torn) << old + e;
    // The bytes after offset 6 differ from the announced ones at the fifth character, 6 in place
    // of 5. They are not the torn entry, so they stay and get their line end like any last line.
    QTest::newRow("note that does not match the bytes")
        << old + "Am 06.06" << none << note("6", torn) << old + "Am 06.06\r\n" + e;
    // The line announces 32 bytes but 31 follow, so the note itself was not finished and is not
    // acted upon; the 10 bytes in the log stay.
    QTest::newRow("note cut short") << old + torn.left(10) << none << note("6", torn).chopped(1)
                                    << old + torn.left(10) + "\r\n" + e;
    QTest::newRow("both") << old + torn.left(10) << QByteArray("a") << note("6", torn) << old + e;
}

// What a writer killed half way leaves goes with the next entry: a half-built copy is removed,
// an entry torn by the kill is taken back, and nothing else is touched.
void TestActivityLog::leftoversOfAStoppedWriter() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, newCopy);
    QFETCH(QByteArray, note);
    QFETCH(QByteArray, after);
    test::TestPlatform t;
    t.write(t.programLog(), before);
    struct stat st {};
    // The note has to name this very file by device and inode.
    QCOMPARE(::stat(QFile::encodeName(t.programLog()).constData(), &st), 0);
    if (newCopy != Missing.toLatin1()) {
        t.write(t.programLog() + QStringLiteral(".vardelin-new"), newCopy);
    }
    if (note != Missing.toLatin1()) {
        const QString notePath = t.programLog() + QStringLiteral(".vardelin-adding");
        t.write(notePath, QString::fromLatin1(note).arg(st.st_dev).arg(st.st_ino).toLatin1());
        // As a writer leaves its note, whatever the umask: one the group could write is no note.
        QVERIFY(QFile::setPermissions(notePath, QFile::ReadOwner | QFile::WriteOwner));
    }
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" y"));
    QCOMPARE(t.read(t.programLog()), after);
    // Copy and note are gone in each of the rows, also where the note was not acted upon.
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

void TestActivityLog::notesOthersCouldHaveWritten_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("noteStays");
    QTest::addColumn<bool>("added");
    // A note that is not accepted stays where it is, and the entry is lost with it: the log is
    // left exactly as it was.
    QTest::newRow("another user's note in a shared folder") << "foreign" << true << false;
    QTest::newRow("note that others may write") << "writable" << true << false;
    // This note has the right owner and mode, but what it announces is two lines and the start of
    // a third, not one entry. It is removed, the log keeps its bytes, and the new entry is added.
    QTest::newRow("note announcing the log's own bytes") << "ownbytes" << false << true;
}

// A note that another user could have planted to cut the log is never acted on: the log keeps
// every byte. Where it could be the writer's own, it must also announce one entry.
void TestActivityLog::notesOthersCouldHaveWritten() {
    QFETCH(QString, kind);
    QFETCH(bool, noteStays);
    QFETCH(bool, added);
    if (kind == QStringLiteral("foreign") && ::geteuid() != 0) {
        QSKIP("only root can give a note to another user");
    }
    test::TestPlatform t;
    const QByteArray before = "Am 01.06.2002 um 09:00:00 a\r\nAm 01.06.2002 um 09:00:01 b\r\n";
    t.write(t.programLog(), before);
    const QByteArray log = QFile::encodeName(t.programLog());
    struct stat st {};
    QCOMPARE(::stat(log.constData(), &st), 0);
    // From the start of the log to one byte past its end, with its own bytes: every byte would go.
    const QByteArray note = "vardelin-adding " + QByteArray::number(quint64(st.st_dev)) + ' ' +
                            QByteArray::number(quint64(st.st_ino)) + " 0 " +
                            QByteArray::number(before.size() + 1) + '\n' + before + 'x';
    // The log ends one byte short of what the note announces and agrees with it so far, which
    // looks like an entry torn just before its last byte. Acting on it would cut the log back to
    // offset 0.
    const QString notePath = t.programLog() + QStringLiteral(".vardelin-adding");
    t.write(notePath, note);
    const QByteArray noteName = QFile::encodeName(notePath);
    if (kind == QStringLiteral("foreign")) {
        // Mode 01777 is that of a shared folder: everyone may create files in it, but only the
        // owner of a file, the owner of the folder or root may remove them.
        QCOMPARE(::chmod(QFile::encodeName(t.programDir()).constData(), 01777), 0);
        QCOMPARE(::chown(noteName.constData(), Nobody, Nobody), 0);
    } else {
        // Set by chmod and not left to the creation, so that the umask cannot take bits away from
        // 0666.
        QCOMPARE(::chmod(noteName.constData(), kind == QStringLiteral("writable") ? 0666 : 0600),
                 0);
    }
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" y"));
    QCOMPARE(t.read(t.programLog()), added ? before + Stamp + " y\r\n" : before);
    // An unaccepted note must still hold its own bytes, not just exist.
    QCOMPARE(t.read(notePath), noteStays ? note : Missing.toLatin1());
}

namespace {

// The file system's append-only flag on a file while it lives (chattr +a), where it has one.
class AppendOnly {
public:
    explicit AppendOnly(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {
        int flags = 0;
        // The flags are read first and written back with one bit added, so that the others stay.
        // Each step runs only if the one before it succeeded, and m_set is true only if the flag
        // was really set.
        m_set = m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                (flags |= FS_APPEND_FL, ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0);
    }
    ~AppendOnly() {
        int flags = 0;
        // Reads the flags anew and takes away just the one bit, and only if this object set it.
        // With the flag still on, the file could not be deleted with its folder.
        if (m_set && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_APPEND_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // A copy would take the flag away early and close the same descriptor twice.
    AppendOnly(const AppendOnly&) = delete;
    AppendOnly& operator=(const AppendOnly&) = delete;
    bool set() const { return m_set; }

private:
    int m_fd;
    bool m_set = false;
};

} // namespace

void TestActivityLog::appendOnlyLog_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("appended") << QByteArray("a\r\nb")
                              << QByteArray("a\r\nb\r\n" + Stamp + " x\r\n");
    // The system refuses to rename or remove such a file, so a mended copy could not take its
    // place.
    QTest::newRow("needs a rewrite, refused") << QByteArray("a\rb") << QByteArray("a\rb");
}

// A log the system lets only grow takes entries that add to it, and is never replaced.
void TestActivityLog::appendOnlyLog() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    test::TestPlatform t;
    t.write(t.programLog(), before);
    // Declared after `t`, so it is destroyed first and the flag is gone when the temporary folder
    // is removed.
    const AppendOnly flag(t.programLog());
    if (!flag.set()) {
        QSKIP("needs root and a file system with the append-only flag (ext4, not tmpfs)");
    }
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()), after);
    QCOMPARE(leftovers(t.programDir()), QStringList());
}

// A rewrite keeps the log's POSIX ACL (a named user, the group's bits under the mask) and its
// other extended attributes.
void TestActivityLog::aclsAndAttributesStay() {
    VARDELIN_NEED_PROGRAM("setfacl", "acl");
    test::TestPlatform t;
    // The lone CR forces a rewrite; an append would keep the attributes anyway, as the file stays
    // the same.
    const QByteArray before = "a\rb";
    t.write(t.programLog(), before);
    const QByteArray log = QFile::encodeName(t.programLog());
    QCOMPARE(::chmod(log.constData(), 0640), 0);
    // The named user gets rw and the group only r, while the mask is rw. With an ACL the group
    // bits of the mode show the mask, so a copy made by the mode alone would give the group rw and
    // lose the named user.
    if (QProcess::execute(QStringLiteral("setfacl"),
                          {QStringLiteral("-m"), QStringLiteral("u:nobody:rw,g::r--,m::rw-"),
                           t.programLog()}) != 0 ||
        ::setxattr(log.constData(), "user.vardelin-test", "bleibt", 6, 0) != 0) {
        QSKIP("the file system of the temporary folder has no ACLs or user attributes");
    }
    const auto acl = [&] {
        QProcess getfacl;
        // With -c the output has no header of name and owner, just the entries.
        getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("-c"), t.programLog()});
        getfacl.waitForFinished();
        return getfacl.readAllStandardOutput();
    };
    const QByteArray was = acl();
    // Makes sure that there is an ACL to lose; otherwise two empty outputs would compare as equal.
    QVERIFY(was.contains("user:nobody:rw-"));
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()), contentWithEntry(before, Stamp + " x"));
    QCOMPARE(acl(), was);
    // Zeroed, because the attribute is stored as 6 bytes without a NUL, and the text made from it
    // below ends at the first NUL.
    char value[16] = {};
    QCOMPARE(::getxattr(log.constData(), "user.vardelin-test", value, sizeof value), ssize_t(6));
    QCOMPARE(QByteArray(value), QByteArray("bleibt"));
}

// Root starting the program in a user's folder makes a log that user can write later.
void TestActivityLog::newLogInAnotherUsersFolder() {
    if (::geteuid() != 0) {
        QSKIP("only root can write in another user's folder");
    }
    test::TestPlatform t;
    const QByteArray folder = QFile::encodeName(t.programDir());
    // Lets nobody pass through the temporary folder, which its owner alone could enter otherwise.
    QCOMPARE(::chmod(QFile::encodeName(t.tmp.path()).constData(), 0755), 0);
    QCOMPARE(::chown(folder.constData(), Nobody, Nobody), 0);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(t.programLog()).constData(), &st), 0);
    // Root made the file, yet it belongs to the owner of the folder; otherwise the entry made as
    // nobody below could not be written.
    QCOMPARE(st.st_uid, Nobody);
    QCOMPARE(st.st_gid, gid_t(Nobody));
    {
        // The first entry was made as root; this one shows that the ownership is enough in
        // practice.
        const AsNobody nobody;
        ActivityLog(t.files, t.regional, t.clock)
            .write(programLogPath(t.facts), QStringLiteral(" y"));
    }
    QCOMPARE(t.read(t.programLog()), Stamp + " x\r\n" + Stamp + " y\r\n");
}

// A log with holes keeps them through a rewrite: the copy needs room only for its data.
void TestActivityLog::rewriteKeepsHoles() {
    test::TestPlatform t;
    const QByteArray log = QFile::encodeName(t.programLog());
    constexpr qint64 Hole = 64 * 1024 * 1024;
    const QByteArray head = "a\rb\r\n";
    const QByteArray tail = "c\r\n";
    t.write(t.programLog(), head);
    const int fd = ::open(log.constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // Written 64 MiB behind the end of the 5 bytes of `head`; the space between is not allocated
    // where the file system knows holes, and reads as zeros.
    QCOMPARE(::pwrite(fd, tail.constData(), tail.size(), head.size() + Hole), ssize_t(tail.size()));
    ::close(fd);
    struct stat was {};
    QCOMPARE(::stat(log.constData(), &was), 0);
    // st_blocks counts units of 512 bytes. If the allocated space is as large as the hole, the
    // file system filled it, and there is nothing to keep.
    if (qint64(was.st_blocks) * 512 >= Hole) {
        QSKIP("the file system of the temporary folder has no holes");
    }
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    struct stat now {};
    QCOMPARE(::stat(log.constData(), &now), 0);
    // The old size, 1 byte for the LF that the lone CR gets, 25 of the stamp and 4 of \" x\" with
    // its CR LF: 30 bytes more.
    QCOMPARE(now.st_size, was.st_size + 1 + Stamp.size() + 4);
    // The copy may take up to 64 KiB more than the old file, which leaves room for other block
    // borders but not for a filled hole of 64 MiB.
    QVERIFY2(qint64(now.st_blocks) * 512 <= qint64(was.st_blocks) * 512 + 64 * 1024,
             qPrintable(QStringLiteral("%1 bytes allocated").arg(qint64(now.st_blocks) * 512)));
    QFile file(t.programLog());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The head now has 6 bytes; its first 5 show the LF put in after the a.
    QCOMPARE(file.read(5), QByteArray("a\r\nb\r"));
    // Everything behind the lone CR has moved by one byte, so the tail begins one further than
    // before. Reading only the two ends spares loading the hole.
    QVERIFY(file.seek(head.size() + 1 + Hole));
    QCOMPARE(file.readAll(), tail + Stamp + " x\r\n");
}

namespace {

// An ext4 file system with 128-byte inodes, whose file times have whole seconds only, in a loop
// image mounted at `folder` while the object lives.
class CoarseTimeFileSystem {
public:
    // Each step that does not succeed notes its reason and returns; m_mounted is then still false,
    // so the destructor unmounts nothing.
    explicit CoarseTimeFileSystem(const QString& image, const QString& folder)
        : m_folder(folder) {
        QFile file(image);
        // The size is set without writing 8 MiB of data; mkfs.ext4 then takes it as the size of
        // the file system.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 * 1024 * 1024)) {
            m_reason = QStringLiteral("no room for the image");
            return;
        }
        file.close();
        QProcess mkfs;
        // -F is needed because the image is an ordinary file and not a device. -I 128 gives inodes
        // that have no room for the fractions of a second.
        mkfs.start(QStringLiteral("mkfs.ext4"),
                   {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"),
                    QStringLiteral("128"), image});
        if (!mkfs.waitForFinished(60000) || mkfs.exitCode() != 0) {
            m_reason = QStringLiteral("mkfs.ext4 (package e2fsprogs) did not make the image: ") +
                       QString::fromLocal8Bit(mkfs.readAllStandardError());
            return;
        }
        QProcess mount;
        // The mount program is used because its option "loop" also sets up the loop device, which
        // the system call alone does not do.
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-o"), QStringLiteral("loop"), image, folder});
        if (!mount.waitForFinished(60000) || mount.exitCode() != 0) {
            m_reason = QStringLiteral("no loop device to mount the image on: ") +
                       QString::fromLocal8Bit(mount.readAllStandardError());
            return;
        }
        m_mounted = true;
    }
    ~CoarseTimeFileSystem() {
        // MNT_DETACH takes the mount away from the folder even if something on it is still open.
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        }
    }
    CoarseTimeFileSystem(const CoarseTimeFileSystem&) = delete;
    CoarseTimeFileSystem& operator=(const CoarseTimeFileSystem&) = delete;
    // Why there is none; empty where it is mounted.
    const QString& reason() const { return m_reason; }

private:
    QString m_folder;
    QString m_reason;
    bool m_mounted = false;
};

} // namespace

// On a file system whose times have whole seconds, another program changes the log's last bytes
// at the same size and puts its times back between two entries of one writer: the second entry
// still follows the bytes as they are now, and no line is merged with the next.
void TestActivityLog::sameSizeChangeOnCoarseTimes() {
    if (::geteuid() != 0) {
        QSKIP("needs root to make and mount an ext4 image with 128-byte inodes");
    }
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ext4"));
    QVERIFY(QDir().mkpath(folder));
    // Declared after `dir`, so that it is unmounted before the temporary folder, with the image
    // and the mount point in it, is removed.
    const CoarseTimeFileSystem fileSystem(dir.filePath(QStringLiteral("ext4.img")), folder);
    if (!fileSystem.reason().isEmpty()) {
        QSKIP(qPrintable(fileSystem.reason()));
    }
    const QString log = folder + QStringLiteral("/Leasing.log");
    // Built by hand, because the log has to lie on the mounted file system and not in the folder
    // of a TestPlatform.
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent"))};
    const test::FakeRegional regional;
    const test::FakeClock clock;
    // One writer makes both entries, so that it could go by what it remembers of the log; the test
    // shows that size and times do not mislead it.
    ActivityLog writer(files, regional, clock);
    writer.write(log, QStringLiteral(" wurde das Programm gestartet!"));
    const QByteArray native = QFile::encodeName(log);
    // Size and times as the first entry left them, for the change made below.
    struct stat was {};
    QCOMPARE(::stat(native.constData(), &was), 0);
    // The other program: the final CR LF becomes "XY", and the times go back.
    const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // Replaces the last two bytes, so the size stays; what was a finished line is now one without
    // an end.
    QCOMPARE(::pwrite(fd, "XY", 2, was.st_size - 2), ssize_t(2));
    const timespec times[2] = {was.st_atim, was.st_mtim};
    // Puts back the access and modification times. The change time cannot be set, but in whole
    // seconds it too is the same if all this happens within one second.
    QCOMPARE(::futimens(fd, times), 0);
    ::close(fd);
    writer.write(log, QStringLiteral(" wurde das Formular ausgedruckt"));
    // The second entry is preceded by a new CR LF. A writer that relied on the line end it had
    // written itself would have put the entry directly behind "XY".
    QCOMPARE(test::TestPlatform::read(log), Stamp + " wurde das Programm gestartet!XY\r\n" + Stamp +
                                                " wurde das Formular ausgedruckt\r\n");
}

// Runs the tests with a QCoreApplication, so no display is needed. The generated file is included
// after it because the test class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestActivityLog)
#include "test_activitylog.moc"
