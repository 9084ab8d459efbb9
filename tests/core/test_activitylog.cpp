#include "core/activitylog/activitylog.h"
#include "core/activitylog/logcontent.h"
#include "fakes.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace vardelin;
using Step = test::FakeFiles::Step;

namespace {

const QByteArray Stamp = "Am 05.06.2002 um 14:03:07";
const QString Missing = QStringLiteral("<missing>");

QByteArray all128High() {
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes.append(static_cast<char>(b));
    }
    return bytes;
}

} // namespace

class TestActivityLog : public QObject {
    Q_OBJECT
private slots:
    void fileCases_data();
    void fileCases();
    void appendOnlyWhereItGivesTheSameBytes_data();
    void appendOnlyWhereItGivesTheSameBytes();
    void twoCallsSameText();
    void startupEntryOnDriveC();
    void permissionsStay();
    void faults_data();
    void faults();
    void realFaults();
    void tornWritesRollBack_data();
    void tornWritesRollBack();
    void unwritableAsUser();
    void survivesKill_data();
    void survivesKill();
};

void TestActivityLog::fileCases_data() {
    QTest::addColumn<QByteArray>("before"); // "<missing>": no file
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("after");
    const QString m = QStringLiteral(" wurde das Formular ausgedruckt");
    const QByteArray e = Stamp + " wurde das Formular ausgedruckt\r\n";
    QTest::newRow("no file yet") << Missing.toLatin1() << m << e;
    QTest::newRow("k lines") << QByteArray("a\r\nb\r\nc\r\n") << m << "a\r\nb\r\nc\r\n" + e;
    QTest::newRow("0 bytes") << QByteArray("") << m << e;
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << m << "a\r\nb\r\n" + e;
    QTest::newRow("lone CR becomes CR LF") << QByteArray("a\rb\r\n") << m << "a\r\nb\r\n" + e;
    QTest::newRow("lone CR at the end") << QByteArray("a\r") << m << "a\r\n" + e;
    QTest::newRow("empty lines stay")
        << QByteArray("\r\na\r\n\r\n\r\nb\r\n") << m << "\r\na\r\n\r\n\r\nb\r\n" + e;
    QTest::newRow("lone LF is no line end") << QByteArray("a\nb") << m << "a\nb\r\n" + e;
    QTest::newRow("bytes 0x80 to 0xFF unchanged") << all128High() + "\r\n"
                                                  << m << all128High() + "\r\n" + e;
    QTest::newRow("NUL bytes unchanged")
        << QByteArray("a\0b", 3) << m << QByteArray("a\0b\r\n", 5) + e;
    QTest::newRow("empty message ends after the time")
        << Missing.toLatin1() << QString() << Stamp + "\r\n";
    QTest::newRow("umlaut as one byte")
        << Missing.toLatin1() << QStringLiteral(" wurde eine Berechnung ausgeführt")
        << Stamp + " wurde eine Berechnung ausgef\xFChrt\r\n";
    QTest::newRow("outside the code page")
        << Missing.toLatin1() << QString::fromUtf8(" € Łódź 日本 🚗")
        << Stamp + " \x80 ?\xF3" + "d? ?? ?\r\n";
}

void TestActivityLog::fileCases() {
    QFETCH(QByteArray, before);
    QFETCH(QString, message);
    QFETCH(QByteArray, after);
    test::TestPlatform t;
    if (before != Missing.toLatin1()) {
        t.write(t.programLog(), before);
    }
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), message);
    QCOMPARE(t.read(t.programLog()), after);
    QVERIFY(t.messages.shown.isEmpty());
}

void TestActivityLog::appendOnlyWhereItGivesTheSameBytes_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("appendable");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("lines with CR LF") << QByteArray("a\r\nb\r\n") << true;
    QTest::newRow("no end") << QByteArray("a\r\nb") << false;
    QTest::newRow("lone CR inside") << QByteArray("a\rb\r\n") << false;
    QTest::newRow("CR at the end") << QByteArray("a\r") << false;
    QTest::newRow("LF alone at the end") << QByteArray("a\n") << false;
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\n") << false;
    QTest::newRow("long lines") << QByteArray(100, 'x') + "\r\n" + QByteArray(70, 'y') + "\r\n"
                                << true;
    QTest::newRow("lone CR in a long line")
        << QByteArray(40, 'x') + "\r" + QByteArray(40, 'y') + "\r\n"
        << false;
}

// Fed whole or piece by piece, split anywhere (between CR and LF too), the check agrees with
// what the rewrite would write.
void TestActivityLog::appendOnlyWhereItGivesTheSameBytes() {
    QFETCH(QByteArray, content);
    QFETCH(bool, appendable);
    const QByteArray entry = "E";
    QCOMPARE(contentWithEntry(content, entry) == content + entry + "\r\n", appendable);
    CrLfCheck whole;
    whole.feed(content);
    QCOMPARE(whole.everyLineEndsWithCrLf(), appendable);
    for (qsizetype split = 1; split < content.size(); ++split) {
        CrLfCheck pieces;
        pieces.feed(QByteArrayView(content).first(split));
        pieces.feed(QByteArrayView(content).sliced(split));
        QVERIFY2(pieces.everyLineEndsWithCrLf() == appendable,
                 qPrintable(QStringLiteral("split at %1").arg(split)));
    }
    CrLfCheck bytes;
    for (const char byte : content) {
        bytes.feed(QByteArrayView(&byte, 1));
    }
    QCOMPARE(bytes.everyLineEndsWithCrLf(), appendable);
}

void TestActivityLog::twoCallsSameText() {
    test::TestPlatform t;
    ActivityLog log(t.files, t.regional, t.clock);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    t.clock.time = QTime(14, 3, 8);
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()),
             QByteArray("Am 05.06.2002 um 14:03:07 x\r\nAm 05.06.2002 um 14:03:08 x\r\n"));
}

void TestActivityLog::startupEntryOnDriveC() {
    test::TestPlatform t;
    QVERIFY(!QFile::exists(t.driveC()));
    ActivityLog(t.files, t.regional, t.clock)
        .write(StartupLogPath, QStringLiteral(" wurde das Programm gestartet!"));
    QCOMPARE(t.read(t.startupLog()), Stamp + " wurde das Programm gestartet!\r\n");
    QVERIFY(!QFile::exists(t.programLog()));
}

void TestActivityLog::permissionsStay() {
    test::TestPlatform t;
    for (const QByteArray& old : {QByteArray("a\r\n"), QByteArray("a")}) { // append and rewrite
        t.write(t.programLog(), old);
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(t.programLog(), mode));
        const QFileDevice::Permissions set = QFile::permissions(t.programLog());
        ActivityLog(t.files, t.regional, t.clock)
            .write(programLogPath(t.facts), QStringLiteral(" p"));
        QCOMPARE(t.read(t.programLog()), QByteArray("a\r\n") + Stamp + " p\r\n");
        QCOMPARE(QFile::permissions(t.programLog()), set);
    }
}

void TestActivityLog::faults_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");
    const QByteArray canonical = "a\r\n\xE4\r\n";
    const QByteArray rewritten = "a\rb";
    QTest::newRow("cannot be read") << canonical << int(Step::ReadAll) << int(PermissionDenied);
    QTest::newRow("reading fails in the middle")
        << canonical << int(Step::ReadAll) << int(DeviceIoError);
    QTest::newRow("bad file number while reading")
        << canonical << int(Step::ReadAll) << int(BadFileNameOrNumber);
    QTest::newRow("cannot be appended to")
        << canonical << int(Step::Append) << int(PermissionDenied);
    QTest::newRow("append fails in the middle")
        << canonical << int(Step::Append) << int(DeviceIoError);
    QTest::newRow("cannot be rewritten")
        << rewritten << int(Step::Replace) << int(PermissionDenied);
    QTest::newRow("rewrite fails in the middle")
        << rewritten << int(Step::Replace) << int(DeviceIoError);
    QTest::newRow("type mismatch while reading")
        << rewritten << int(Step::ReadAll) << int(TypeMismatch);
}

void TestActivityLog::faults() {
    QFETCH(QByteArray, before);
    QFETCH(int, step);
    QFETCH(int, error);
    test::TestPlatform t;
    t.write(t.programLog(), before);
    t.files.failAt(Step(step), error);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()), before);
    QVERIFY(t.messages.shown.isEmpty());
    // The next entry lands as usual.
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" y"));
    QVERIFY(t.read(t.programLog()).endsWith(Stamp + " y\r\n"));
}

void TestActivityLog::realFaults() {
    test::TestPlatform t;
    ActivityLog log(t.files, t.regional, t.clock);
    // The log's name is taken by a folder.
    QVERIFY(QDir().mkpath(t.programLog()));
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
    QVERIFY(QFileInfo(t.programLog()).isDir());
    // The program's folder is missing.
    t.facts.dir = t.tmp.path() + QStringLiteral("/gone");
    log.write(programLogPath(t.facts), QStringLiteral(" x"));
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
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(before.size() + 10);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(t.read(t.programLog()).size(), before.size());
    QCOMPARE(t.read(t.programLog()), before);
    QCOMPARE(QDir(t.programDir()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temp left
}

void TestActivityLog::unwritableAsUser() {
    if (geteuid() == 0) {
        QSKIP("runs as root, where permission bits do not stop a write; the injected faults above "
              "cover the same paths");
    }
    test::TestPlatform t;
    const QByteArray before = "a\r\n";
    t.write(t.programLog(), before);
    QFile::setPermissions(t.programLog(), QFileDevice::ReadOwner);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    QCOMPARE(t.read(t.programLog()), before);
    QFile::setPermissions(t.programLog(), QFileDevice::WriteOwner);
    ActivityLog(t.files, t.regional, t.clock).write(programLogPath(t.facts), QStringLiteral(" x"));
    QFile::setPermissions(t.programLog(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(t.read(t.programLog()), before);
}

void TestActivityLog::survivesKill_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("entries appended") << QStringLiteral("append");
    QTest::newRow("file rewritten") << QStringLiteral("replace");
}

// A writer killed at any moment leaves every line the file held before.
void TestActivityLog::survivesKill() {
    QFETCH(QString, mode);
    test::TestPlatform t;
    const QString child =
        QCoreApplication::applicationDirPath() + QStringLiteral("/logwriter_child");
    t.write(t.programLog(), "first line\r\n");
    for (int round = 0; round < 25; ++round) {
        const QByteArray before = t.read(t.programLog());
        QProcess writer;
        writer.start(child, {t.programLog(), mode});
        QVERIFY(writer.waitForStarted());
        QTest::qSleep(static_cast<int>(QRandomGenerator::global()->bounded(5, 60)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());
        const QByteArray after = t.read(t.programLog());
        QVERIFY2(after.startsWith(before), qPrintable(QStringLiteral("round %1").arg(round)));
        if (mode == QStringLiteral("replace")) {
            QVERIFY(after.endsWith("\r\n"));
        }
        // A torn append may leave a partial last line; the next entry ends it and goes on.
        if (!after.endsWith("\r\n")) {
            t.write(t.programLog(), after + "\r\n");
        }
    }
    QVERIFY(t.read(t.programLog()).size() > 1000);
}

QTEST_GUILESS_MAIN(TestActivityLog)
#include "test_activitylog.moc"
