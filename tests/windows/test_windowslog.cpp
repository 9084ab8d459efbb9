// SPDX-License-Identifier: GPL-3.0-or-later
// The log writer on the Windows file layer: the same bytes as on Linux, the files that older
// programs left in the VirtualStore continued, a writer that holds the file waited for.
#include "contentwithentry.h"
#include "core/activitylog/activitylog.h"
#include "core/windows/windowsfiles.h"
#include "core/windows/windowslockedfile.h"
#include "fakes.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <windows.h>

using namespace vardelin;
using namespace std::chrono_literals;

namespace {

// The head of an entry as the log writer forms it from the fake clock's starting date and time.
// The tests compare whole files byte for byte, so this text and the fake clock must agree.
const QByteArray Stamp = "Am 05.06.2002 um 14:03:07";
// Marks a file that does not exist, in the data rows and in what readFile returns, so that an
// absent file and an empty one stay different cases.
const QString Missing = QStringLiteral("<missing>");

// Reads the raw bytes, without the Text flag, so that CR and LF reach the comparison unchanged. A
// file that cannot be opened reads as the Missing marker, which lets one QCOMPARE check both
// existence and content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : Missing.toLatin1();
}

// Makes the parent folder first, because Machine only names its folders. A failed check marks the
// test as failed but returns from this helper alone.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A drive C:, a VirtualStore and a program folder, each a folder of its own.
struct Machine {
    // Removed with everything below it when the Machine goes. The tests declare their WindowsFiles
    // after the Machine, so it is destroyed before the folder is deleted.
    QTemporaryDir tmp;
    QString driveC() const { return tmp.path() + QStringLiteral("/drive_c"); }
    QString store() const { return tmp.path() + QStringLiteral("/VirtualStore"); }
    // Written as GetModuleFileNameW gives it: backslashes.
    QString programDir(const QString& name = QStringLiteral("Vardelin")) const {
        return QDir::toNativeSeparators(tmp.path() + QStringLiteral("/") + name);
    }
    test::FakeRegional regional;
    test::FakeClock clock;
};

// Another program that holds the log ("writer": the writers' turn, "open": the file, without
// sharing its deletion) until it goes.
class Holder {
public:
    Holder(const QString& how, const QString& log) {
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/logholder.exe"),
                        {how, QDir::toNativeSeparators(log)});
        m_ready = m_process.waitForReadyRead(30000) && m_process.readLine().trimmed() == "ready";
        if (!m_ready) {
            qWarning("logholder: %s %s", qPrintable(m_process.errorString()),
                     m_process.readAllStandardError().constData());
        }
    }
    ~Holder() { letGo(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool ready() const { return m_ready; }
    void letGo() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            m_process.waitForFinished(30000);
        }
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

// The warnings of vardelin.log while it lives.
class LostEntries {
public:
    LostEntries() {
        QLoggingCategory::setFilterRules(QStringLiteral("vardelin.log=true"));
        s_seen.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { s_seen << text; });
    }
    ~LostEntries() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    LostEntries(const LostEntries&) = delete;
    LostEntries& operator=(const LostEntries&) = delete;
    bool reported() const {
        return std::any_of(s_seen.cbegin(), s_seen.cend(), [](const QString& text) {
            return text.startsWith(QStringLiteral("entry lost"));
        });
    }

private:
    static inline QStringList s_seen;
    QtMessageHandler m_previous;
};

} // namespace

class TestWindowsLog : public QObject {
    Q_OBJECT
private slots:
    void fileCases_data();
    void fileCases();
    void textInWindows1252();
    void secondEntryAppended();
    void virtualStore_data();
    void virtualStore();
    void heldByAnotherWriter();
    void heldOpenWhileReplaced();
    void leftoverReplacementRemoved();
    void refusedWriteVirtualised_data();
    void refusedWriteVirtualised();
    void uncopiableLogLosesTheEntry();
    void linkNotFollowed();
};

// Each row gives the program folder's name, the log before the write (Missing for none) and the
// exact bytes expected after one entry.
void TestWindowsLog::fileCases_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray entry = Stamp + " wurde das Formular ausgedruckt\r\n";
    const QString plain = QStringLiteral("Vardelin");
    QTest::newRow("no file yet") << plain << Missing.toLatin1() << entry;
    QTest::newRow("empty file") << plain << QByteArray() << entry;
    QTest::newRow("lines kept") << plain << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n" + entry;
    // The missing line end is supplied before the entry; otherwise the stamp would run on from
    // "b".
    QTest::newRow("last line without its end")
        << plain << QByteArray("a\r\nb") << "a\r\nb\r\n" + entry;
    QTest::newRow("empty lines stay")
        << plain << QByteArray("a\r\n\r\n\r\nb\r\n") << "a\r\n\r\n\r\nb\r\n" + entry;
    // A lone CR ends a line too: the file is replaced by a mended copy.
    QTest::newRow("lone CR mended")
        << plain << QByteArray("a\rb\r\nc\r") << "a\r\nb\r\nc\r\n" + entry;
    // These bytes are not valid UTF-8, so decoding the old content and encoding it again would
    // change them.
    QTest::newRow("old bytes as bytes")
        << plain << QByteArray("\xe4\x80\xff\r\n") << "\xe4\x80\xff\r\n" + entry;
    QTest::newRow("folder with blank and umlaut")
        << QStringLiteral("Programme Ä") << QByteArray("a\r\n") << "a\r\n" + entry;
}

void TestWindowsLog::fileCases() {
    QFETCH(QString, folder);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Machine m;
    const QString dir = m.programDir(folder);
    // Needed for the row without a file, where writeFile does not run and so makes no folder.
    QVERIFY(QDir().mkpath(dir));
    const QString log = dir + QStringLiteral("\\Leasing.log");
    if (before != Missing.toLatin1()) {
        writeFile(log, before);
    }
    WindowsFiles files(m.store(), m.driveC());
    ActivityLog(files, m.regional, m.clock)
        .write(log, QStringLiteral(" wurde das Formular ausgedruckt"));
    QCOMPARE(readFile(log), after);
    // Hidden and system files are listed too, so that a helper file left beside the log fails the
    // test whatever its attributes.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("Leasing.log")});
}

void TestWindowsLog::textInWindows1252() {
    Machine m;
    WindowsFiles files(m.store(), m.driveC());
    ActivityLog log(files, m.regional, m.clock);
    // Neither this test nor Machine has made the drive_c folder, yet the entry is expected to
    // arrive there.
    log.write(StartupLogPath, QStringLiteral(" Fahrzeug 1 = Käfer € → Golf"));
    // In Windows-1252 the "ä" is E4 and the euro sign 80; the arrow has no code there and becomes
    // "?". The literal is split after \xe4 because the following "f" and "e" are hex digits and
    // would be read as part of the escape.
    QCOMPARE(readFile(m.driveC() + QStringLiteral("/Leasing.log")), Stamp + " Fahrzeug 1 = K\xe4"
                                                                            "fer \x80 ? Golf\r\n");
}

void TestWindowsLog::secondEntryAppended() {
    Machine m;
    QVERIFY(QDir().mkpath(m.programDir()));
    const QString log = m.programDir() + QStringLiteral("\\Leasing.log");
    WindowsFiles files(m.store(), m.driveC());
    ActivityLog writer(files, m.regional, m.clock);
    writer.write(log, QStringLiteral(" wurde der Rechner gestartet"));
    // A null text still makes an entry: the stamp and its line end alone.
    writer.write(log, QString());
    QCOMPARE(readFile(log), Stamp + " wurde der Rechner gestartet\r\n" + Stamp + "\r\n");
}

// The first two columns are the files before the write, on drive C: and in the store; the last two
// are the same files after it. In each row exactly one of them receives the entry.
void TestWindowsLog::virtualStore_data() {
    QTest::addColumn<QByteArray>("onDrive");
    QTest::addColumn<QByteArray>("inStore");
    QTest::addColumn<QByteArray>("onDriveAfter");
    QTest::addColumn<QByteArray>("inStoreAfter");
    const QByteArray entry = Stamp + " wurde das Programm gestartet!\r\n";
    const QByteArray none = Missing.toLatin1();
    QTest::newRow("no file anywhere: drive C: itself") << none << none << entry << none;
    QTest::newRow("older program's file continued")
        << none << QByteArray("alt\r\n") << none << "alt\r\n" + entry;
    QTest::newRow("the store's file wins over drive C:")
        << QByteArray("c\r\n") << QByteArray("alt\r\n") << QByteArray("c\r\n") << "alt\r\n" + entry;
    QTest::newRow("drive C:'s own file") << QByteArray("c\r\n") << none << "c\r\n" + entry << none;
}

void TestWindowsLog::virtualStore() {
    QFETCH(QByteArray, onDrive);
    QFETCH(QByteArray, inStore);
    QFETCH(QByteArray, onDriveAfter);
    QFETCH(QByteArray, inStoreAfter);
    Machine m;
    // Drive C: exists in every row, even without a log, while the store's folder appears only
    // where a row puts a file into it.
    QVERIFY(QDir().mkpath(m.driveC()));
    const QString drive = m.driveC() + QStringLiteral("/Leasing.log");
    const QString store = m.store() + QStringLiteral("/Leasing.log");
    if (onDrive != Missing.toLatin1()) {
        writeFile(drive, onDrive);
    }
    if (inStore != Missing.toLatin1()) {
        writeFile(store, inStore);
    }
    WindowsFiles files(m.store(), m.driveC());
    ActivityLog(files, m.regional, m.clock)
        .write(StartupLogPath, QStringLiteral(" wurde das Programm gestartet!"));
    QCOMPARE(readFile(drive), onDriveAfter);
    QCOMPARE(readFile(store), inStoreAfter);
    // The log viewer opens and measures the same file.
    const QString used = inStore != Missing.toLatin1() ? store : drive;
    QCOMPARE(files.nativePath(StartupLogPath), QDir::toNativeSeparators(used));
    QCOMPARE(files.length(StartupLogPath), readFile(used).size());
}

void TestWindowsLog::heldByAnotherWriter() {
    Machine m;
    QVERIFY(QDir().mkpath(m.programDir()));
    const QString log = m.programDir() + QStringLiteral("\\Leasing.log");
    writeFile(log, "a\r\n");
    WindowsFiles files(m.store(), m.driveC(), 200ms);
    {
        const Holder other(QStringLiteral("writer"), log);
        QVERIFY(other.ready());
        const LostEntries lost;
        ActivityLog(files, m.regional, m.clock).write(log, QStringLiteral(" lost"));
        QCOMPARE(readFile(log), QByteArray("a\r\n")); // given up, the file whole
        QVERIFY(lost.reported());
    }
    ActivityLog(files, m.regional, m.clock).write(log, QStringLiteral(" kept"));
    QCOMPARE(readFile(log), "a\r\n" + Stamp + " kept\r\n");
}

// Another program holds the log open, without sharing its deletion, while an entry needs a
// rewrite: the new file cannot take the log's place, or it can. Either the entry is in the log
// with every old line, or the log is as it was and the loss is reported; the turn stays with the
// writer throughout, and nothing is left beside the log.
void TestWindowsLog::heldOpenWhileReplaced() {
    Machine m;
    QVERIFY(QDir().mkpath(m.programDir()));
    const QString log = m.programDir() + QStringLiteral("\\Leasing.log");
    const QByteArray before = "a\rb\r\n";
    writeFile(log, before);
    WindowsFiles files(m.store(), m.driveC());
    Holder editor(QStringLiteral("open"), log);
    QVERIFY(editor.ready());
    QByteArray after;
    {
        const LostEntries lost;
        ActivityLog(files, m.regional, m.clock).write(log, QStringLiteral(" x"));
        after = readFile(log);
        QVERIFY2(after == test::contentWithEntry(before, Stamp + " x") ||
                     (after == before && lost.reported()),
                 after.constData());
    }
    QCOMPARE(QDir(m.programDir()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("Leasing.log")});
    editor.letGo();
    ActivityLog(files, m.regional, m.clock).write(log, QStringLiteral(" y"));
    QCOMPARE(readFile(log), test::contentWithEntry(after, Stamp + " y"));
}

void TestWindowsLog::leftoverReplacementRemoved() {
    Machine m;
    QVERIFY(QDir().mkpath(m.programDir()));
    const QString log = m.programDir() + QStringLiteral("\\Leasing.log");
    writeFile(log, "a\r\n");
    // What an interrupted replacement would leave behind. The log itself has only whole lines and
    // needs no mending, but the leftover must go all the same, and its bytes must not get into the
    // log.
    writeFile(log + QStringLiteral(".vardelin-new"), "half a copy");
    WindowsFiles files(m.store(), m.driveC());
    ActivityLog(files, m.regional, m.clock).write(log, QStringLiteral(" x"));
    QCOMPARE(readFile(log), "a\r\n" + Stamp + " x\r\n");
    QCOMPARE(QDir(m.programDir()).entryList(QDir::Files),
             QStringList{QStringLiteral("Leasing.log")});
}

// Drive C: as a standard user meets it: its root folder and the program's folder below
// "Program Files" refuse new files, and "c:\\Leasing.log", which an administrator's program left,
// may be read but not written. Only a run with VARDELIN_REFUSED_DRIVE_C=1 has that drive
// (tests/windows/refused_drive.sh); elsewhere these rows skip.
void TestWindowsLog::refusedWriteVirtualised_data() {
    // The column "before" is what must already lie on the drive; the test checks it and does not
    // create it.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("root of drive C:, file left there") << StartupLogPath << QByteArray("alt\r\n");
    QTest::newRow("program folder below Program Files, no file")
        << QStringLiteral("C:\\Program Files\\Vardelin\\Leasing.log") << Missing.toLatin1();
}

void TestWindowsLog::refusedWriteVirtualised() {
    QFETCH(QString, path);
    QFETCH(QByteArray, before);
    if (qEnvironmentVariableIntValue("VARDELIN_REFUSED_DRIVE_C") != 1) {
        QSKIP("needs a drive C: that refuses this user's writes (VARDELIN_REFUSED_DRIVE_C=1)");
    }
    // Proves first that new files are refused in this folder, since the rest means nothing where
    // the write succeeds. NewOnly keeps an existing file of that name from being overwritten.
    QFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/vardelin-probe.tmp"));
    QVERIFY2(!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly), "this user may write there");
    QCOMPARE(readFile(path), before);
    // The store mirrors the drive without its letter: mid(2) drops "C:", so "C:\\Program
    // Files\\Vardelin\\Leasing.log" becomes the store's path plus "/Program
    // Files/Vardelin/Leasing.log".
    const QString store = WindowsFiles::userVirtualStore() + path.mid(2).replace('\\', '/');
    // This is the user's real store, so a copy from an earlier run may still be there and would be
    // continued instead of a new one being started.
    QFile::remove(store);

    test::FakeRegional regional;
    test::FakeClock clock;
    // What the store's copy must begin with: the content of the drive's file, or nothing if there
    // was none.
    const QByteArray kept = before == Missing.toLatin1() ? QByteArray() : before;
    {
        // The block ends this WindowsFiles, so the second write starts from a new object, as a new
        // program start does, and has to find the store's copy on disk.
        WindowsFiles files(WindowsFiles::userVirtualStore());
        ActivityLog(files, regional, clock)
            .write(path, QStringLiteral(" wurde das Programm gestartet!"));
        QCOMPARE(readFile(path), before);
        QCOMPARE(readFile(store), kept + Stamp + " wurde das Programm gestartet!\r\n");
        QCOMPARE(files.nativePath(path), QDir::toNativeSeparators(store));
    }
    // A later start continues the copy in the store.
    clock.time = QTime(15, 0, 1);
    // The store's copy now exists and must be continued. Copying the drive's file again would lose
    // the first entry.
    WindowsFiles files(WindowsFiles::userVirtualStore());
    ActivityLog(files, regional, clock).write(path, QStringLiteral(" wurde der Rechner gestartet"));
    QCOMPARE(readFile(path), before);
    QCOMPARE(readFile(store), kept + Stamp + " wurde das Programm gestartet!\r\n" +
                                  "Am 05.06.2002 um 15:00:01 wurde der Rechner gestartet\r\n");
    // A failed check returns before this line; the removal at the start of the test covers that
    // case.
    QFile::remove(store);
}

// A protected log that this user may neither write nor read cannot be begun as a copy in the
// VirtualStore: the entry is lost with its reason, and no log with only the new entry is begun
// there, which the program would then continue in place of the old lines.
void TestWindowsLog::uncopiableLogLosesTheEntry() {
    if (qEnvironmentVariableIntValue("VARDELIN_REFUSED_DRIVE_C") != 1) {
        QSKIP("needs a drive C: that refuses this user's writes (VARDELIN_REFUSED_DRIVE_C=1)");
    }
    const QString path = QStringLiteral("C:\\Program Files\\Verschlossen\\Leasing.log");
    QVERIFY(QFileInfo::exists(path));
    QVERIFY2(!QFile(path).open(QIODevice::ReadOnly), "this user may read the log");
    const QString store = WindowsFiles::userVirtualStore() + path.mid(2).replace('\\', '/');
    QFile::remove(store);
    test::FakeRegional regional;
    test::FakeClock clock;
    WindowsFiles files(WindowsFiles::userVirtualStore());
    {
        const LostEntries lost;
        ActivityLog(files, regional, clock).write(path, QStringLiteral(" wurde gedruckt"));
        QVERIFY(lost.reported());
    }
    QVERIFY(!QFileInfo::exists(store));
    QCOMPARE(files.nativePath(path), path);
}

// A log that is a symbolic link to another file is not written through. Wine 8 cannot make one:
// its CreateSymbolicLinkW reports success and makes nothing, FSCTL_SET_REPARSE_POINT fails with
// ERROR_NOT_SUPPORTED, and a Unix link inside drive_c is shown as the plain file it points to.
void TestWindowsLog::linkNotFollowed() {
    Machine m;
    QVERIFY(QDir().mkpath(m.programDir()));
    const QString target = m.programDir() + QStringLiteral("\\Anderswo.txt");
    const QString log = m.programDir() + QStringLiteral("\\Leasing.log");
    writeFile(target, "fremd\r\n");
    const std::wstring link = log.toStdWString();
    // The return value is not used, because success may be reported without a link being made; the
    // attributes read next decide.
    CreateSymbolicLinkW(link.c_str(), target.toStdWString().c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    // Gives the attributes of the link itself and not those of its target, so the reparse point
    // bit tells a link from a plain file.
    const DWORD attributes = GetFileAttributesW(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        QSKIP("this system makes no symbolic link here (Wine 8 makes none at all)");
    }
    WindowsFiles files(m.store(), m.driveC());
    ActivityLog(files, m.regional, m.clock).write(log, QStringLiteral(" x"));
    QCOMPARE(readFile(target), QByteArray("fremd\r\n"));
    // The writer must not put a plain file in the link's place either.
    QVERIFY(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
}

QTEST_GUILESS_MAIN(TestWindowsLog)
#include "test_windowslog.moc"
