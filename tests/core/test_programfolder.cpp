// SPDX-License-Identifier: GPL-3.0-or-later
// Which program folder keeps the program's files: found from the bytes the kernel gives for the
// executable, never in a system location, on a read-only file system or where the user may write
// neither the folder nor its log; a folder that cannot be named is no folder at all.
#include "core/linux/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using vardelin::ProgramFolder;
using vardelin::programFolderOf;

namespace {

// Runs the check as a user who is not root, where the test runs as root (root may write
// anywhere but on a read-only file system).
ProgramFolder asUser(const QByteArray& executable, const QList<QByteArray>& system) {
    const bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0) {
        return {};
    }
    ProgramFolder folder = programFolderOf(executable, system);
    if (root && ::seteuid(0) != 0) {
        qFatal("cannot become root again");
    }
    return folder;
}

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void folder_data();
    void folder();
    void readOnlyFileSystem();

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestProgramFolder::init() {
    m_root = std::make_unique<QTemporaryDir>();
    // Open to the other user that a test as root becomes.
    QCOMPARE(::chmod(QFile::encodeName(m_root->path()).constData(), 0755), 0);
}

void TestProgramFolder::folder_data() {
    QTest::addColumn<QByteArray>("folder"); // made under the root, mode 0555 where not writable
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("logMode");           // of a Leasing.log in it, -1 for none
    QTest::addColumn<QByteArray>("executable"); // the link's bytes, {folder} for the folder
    QTest::addColumn<QByteArrayList>("system"); // {root} for the test's root
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("takesFiles");

    QTest::newRow("writable folder")
        << QByteArray("p") << true << -1 << QByteArray("{folder}/vardelin") << QByteArrayList()
        << "{folder}" << true << true;
    QTest::newRow("folder the user cannot write")
        << QByteArray("p") << false << -1 << QByteArray("{folder}/vardelin") << QByteArrayList()
        << "{folder}" << true << false;
    QTest::newRow("unwritable folder with a log the user may write")
        << QByteArray("p") << false << 0666 << QByteArray("{folder}/vardelin") << QByteArrayList()
        << "{folder}" << true << true;
    // 0444: even the log's owner may not write it, so the row holds for a user as for root.
    QTest::newRow("unwritable folder and log")
        << QByteArray("p") << false << 0444 << QByteArray("{folder}/vardelin") << QByteArrayList()
        << "{folder}" << true << false;
    QTest::newRow("system location, even where writable")
        << QByteArray("usr/bin") << true << 0666 << QByteArray("{folder}/vardelin")
        << QByteArrayList{"{root}/usr/"} << "{folder}" << true << false;
    QTest::newRow("name that only begins like a system location")
        << QByteArray("usr2") << true << -1 << QByteArray("{folder}/vardelin")
        << QByteArrayList{"{root}/usr"} << "{folder}" << true << true;
    QTest::newRow("install prefix of / is no system location")
        << QByteArray("p") << true << -1 << QByteArray("{folder}/vardelin") << QByteArrayList{"/"}
        << "{folder}" << true << true;
    QTest::newRow("executable deleted, folder still there")
        << QByteArray("p") << true << -1 << QByteArray("{folder}/vardelin (deleted)")
        << QByteArrayList() << "{folder}" << true << true;
    QTest::newRow("folder gone") << QByteArray("p") << true << -1
                                 << QByteArray("{folder}/gone/vardelin (deleted)")
                                 << QByteArrayList() << "{folder}/gone" << false << false;
    QTest::newRow("name not valid UTF-8")
        << QByteArray("caf\xe9") << true << -1 << QByteArray("{folder}/vardelin")
        << QByteArrayList() << QString::fromUtf8("{root}/caf\xef\xbf\xbd") << false << false;
    QTest::newRow("no name at all") << QByteArray("p") << true << -1 << QByteArray()
                                    << QByteArrayList() << QString() << false << false;
    QTest::newRow("relative name") << QByteArray("p") << true << -1 << QByteArray("p/vardelin")
                                   << QByteArrayList() << QString() << false << false;
}

void TestProgramFolder::folder() {
    QFETCH(QByteArray, folder);
    QFETCH(bool, folderWritable);
    QFETCH(int, logMode);
    QFETCH(QByteArray, executable);
    QFETCH(QByteArrayList, system);
    QFETCH(QString, text);
    QFETCH(bool, named);
    QFETCH(bool, takesFiles);

    const QByteArray root = QFile::encodeName(m_root->path());
    const QByteArray made = root + '/' + folder;
    QVERIFY(
        QDir().mkpath(QFile::decodeName(root + '/' + folder.left(folder.lastIndexOf('/') + 1))));
    QCOMPARE(::mkdir(made.constData(), 0700), 0);
    if (logMode >= 0) {
        const QByteArray log = made + "/Leasing.log";
        QVERIFY(QFile(QFile::decodeName(log)).open(QIODevice::WriteOnly));
        QCOMPARE(::chmod(log.constData(), static_cast<mode_t>(logMode)), 0);
    }
    QCOMPARE(::chmod(made.constData(), folderWritable ? 0777 : 0555), 0);
    executable.replace("{folder}", made);
    for (QByteArray& location : system) {
        location.replace("{root}", root);
    }
    text.replace(QStringLiteral("{folder}"), QFile::decodeName(made));
    text.replace(QStringLiteral("{root}"), m_root->path());

    const ProgramFolder found = asUser(executable, system);
    QCOMPARE(found.text, text);
    QCOMPARE(found.native, named ? text : QString());
    QCOMPARE(found.takesFiles, takesFiles);
    // Gone by hand: QTemporaryDir cannot name a folder whose name is not valid UTF-8.
    QCOMPARE(::chmod(made.constData(), 0755), 0);
    ::unlink((made + "/Leasing.log").constData());
    QCOMPARE(::rmdir(made.constData()), 0);
}

// A folder on a read-only file system cannot take files, not even for root.
void TestProgramFolder::readOnlyFileSystem() {
    const QByteArray folder = QFile::encodeName(m_root->path()) + "/ro";
    QCOMPARE(::mkdir(folder.constData(), 0777), 0);
    if (::mount("tmpfs", folder.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
        QSKIP("no read-only file system can be mounted here (needs root)");
    }
    const ProgramFolder found = programFolderOf(folder + "/vardelin", {});
    QCOMPARE(::umount(folder.constData()), 0);
    QCOMPARE(found.native, QFile::decodeName(folder));
    QVERIFY(!found.takesFiles);
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_programfolder.moc"
