// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop paths onto this machine: only the separators the program writes become "/"; the
// program folder, which the program writes as it is here, keeps every character of its name. A
// program folder that cannot take files has the user's store instead: written there, read there
// where the file is there; one that cannot be named never becomes the root folder.
#include "core/linux/pathmapping.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using vardelin::PathMapping;
using vardelin::ProgramFolder;

// Checks how PathMapping turns the program's paths into paths of this machine, with two tables.
// The first gives it a drive C folder and a program folder and looks at the conversion of text
// alone. The second adds a separate native folder name, whether that folder takes files, and a
// store in a temporary directory, then compares the path for reading with the path for writing.
// The two differ only while a file is not in the store yet or where there is no store.
class TestPathMapping : public QObject {
    Q_OBJECT
private slots:
    void toNative_data();
    void toNative();
    void programStore_data();
    void programStore();
};

void TestPathMapping::toNative_data() {
    QTest::addColumn<QString>("driveC");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString c = QStringLiteral("/s/drive_c");
    QTest::newRow("drive C, any case") << c << "/p"
                                       << "C:\\Leasing.log" << c + "/Leasing.log";
    // No separator follows the colon, so one has to be put in: "c:x\y" becomes "/s/drive_c" + "/"
    // + "x/y".
    QTest::newRow("drive C without separator") << c << "/p"
                                               << "c:x\\y" << c + "/x/y";
    QTest::newRow("another drive") << c << "/p"
                                   << "d:\\Leasing.log" << QString();
    // Without a folder for drive C the result is empty. Merely dropping the "c:" would leave
    // "/Leasing.log", a file in the root folder.
    QTest::newRow("no drive C here") << QString() << "/p"
                                     << "c:\\Leasing.log" << QString();
    // Only the last backslash is a separator here. Converting all of them would give
    // "/t/a/../../other/Leasing.log", which resolves to "/other/Leasing.log", a different folder.
    QTest::newRow("program folder with \\ in its name") << c << "/t/a\\..\\..\\other"
                                                        << "/t/a\\..\\..\\other\\Leasing.log"
                                                        << "/t/a\\..\\..\\other/Leasing.log";
    // The path equals the folder, with no separator after it, and must still be recognised, or the
    // backslash in "no\such" would be converted.
    QTest::newRow("program folder itself") << c << "/t/no\\such"
                                           << "/t/no\\such"
                                           << "/t/no\\such";
    QTest::newRow("name that only begins like the folder") << c << "/t/a"
                                                           << "/t/ab\\Leasing.log"
                                                           << "/t/ab/Leasing.log";
    // Outside the program folder a backslash is always taken as a separator.
    QTest::newRow("other path without drive") << c << "/p"
                                              << "/q\\r"
                                              << "/q/r";
}

void TestPathMapping::toNative() {
    QFETCH(QString, driveC);
    QFETCH(QString, programFolder);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(PathMapping(driveC, programFolder).toNative(path), expected);
}

void TestPathMapping::programStore_data() {
    QTest::addColumn<QString>("text");   // the program folder as the program writes it
    QTest::addColumn<QString>("native"); // and as it is here, empty where it cannot be named
    QTest::addColumn<bool>("takesFiles");
    QTest::addColumn<bool>("hasStore");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inStore"); // the file is in the store already
    QTest::addColumn<QString>("read"); // {store} for the store
    QTest::addColumn<QString>("written");

    // The store holds a Leasing.log too, but is ignored as long as the folder takes files.
    QTest::newRow("folder that takes files")
        << "/p"
        << "/p" << true << true << "/p\\Leasing.log" << true << "/p/Leasing.log"
        << "/p/Leasing.log";
    QTest::newRow("log of a folder that cannot take files")
        << "/usr/bin"
        << "/usr/bin" << false << true << "/usr/bin\\Leasing.log" << true << "{store}/Leasing.log"
        << "{store}/Leasing.log";
    // Reading falls back to the folder because the store has no such file, while writing already
    // goes to the store. After that first write the file is in the store, and reading follows as
    // in the row above.
    QTest::newRow("before the first entry the folder's own file is read")
        << "/usr/bin"
        << "/usr/bin" << false << true << "/usr/bin\\Leasing.log" << false << "/usr/bin/Leasing.log"
        << "{store}/Leasing.log";
    QTest::newRow("the executable is read in its folder")
        << "/usr/bin"
        << "/usr/bin" << false << true << "/usr/bin\\vardelin.exe" << false
        << "/usr/bin/vardelin.exe"
        << "{store}/vardelin.exe";
    QTest::newRow("no store: nothing is written")
        << "/usr/bin"
        << "/usr/bin" << false << false << "/usr/bin\\Leasing.log" << false
        << "/usr/bin/Leasing.log" << QString();
    // U+FFFD stands in the text for bytes that could not be decoded, so the native name is empty.
    // With no folder to fall back to, reading names the store even though the file is not there.
    QTest::newRow("folder not valid UTF-8")
        << QString::fromUtf8("/p/caf\xef\xbf\xbd") << QString() << false << true
        << QString::fromUtf8("/p/caf\xef\xbf\xbd\\Leasing.log") << false << "{store}/Leasing.log"
        << "{store}/Leasing.log";
    // With an empty folder text the path is only "\Leasing.log", and plain conversion would make
    // it "/Leasing.log".
    QTest::newRow("no folder name at all, never the root folder")
        << QString() << QString() << false << true << "\\Leasing.log" << false
        << "{store}/Leasing.log"
        << "{store}/Leasing.log";
    QTest::newRow("no folder name and no store: nothing at all")
        << QString() << QString() << false << false << "\\Leasing.log" << false << QString()
        << QString();
    // The text is empty as in the two rows above; only the native name "/" tells that the root
    // folder is really meant. Joining must not double the slash.
    QTest::newRow("a program in the root folder")
        << QString() << "/" << true << true << "\\Leasing.log" << false << "/Leasing.log"
        << "/Leasing.log";
    // An empty folder text must not claim drive paths: this one goes to drive C, not to the store.
    QTest::newRow("drive C stays drive C") << QString() << QString() << false << true
                                           << "C:\\Leasing.log" << false << "/s/drive_c/Leasing.log"
                                           << "/s/drive_c/Leasing.log";
}

void TestPathMapping::programStore() {
    QFETCH(QString, text);
    QFETCH(QString, native);
    QFETCH(bool, takesFiles);
    QFETCH(bool, hasStore);
    QFETCH(QString, path);
    QFETCH(bool, inStore);
    QFETCH(QString, read);
    QFETCH(QString, written);

    QTemporaryDir store;
    // The part after the last backslash, so "/usr/bin\Leasing.log" gives "Leasing.log", the name
    // the file has in the store.
    const QString name = path.section(QLatin1Char('\\'), -1);
    if (inStore) {
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement. Its existence is all the mapping needs.
        QVERIFY(QFile(store.path() + QLatin1Char('/') + name).open(QIODevice::WriteOnly));
    }
    const PathMapping mapping(QStringLiteral("/s/drive_c"), ProgramFolder{text, native, takesFiles},
                              hasStore ? store.path() : QString());
    // The store's path is known only at run time, so the placeholder is filled in here, in the
    // local copies of the row's values.
    QCOMPARE(mapping.toNative(path), read.replace(QStringLiteral("{store}"), store.path()));
    QCOMPARE(mapping.toWritable(path), written.replace(QStringLiteral("{store}"), store.path()));
}

QTEST_GUILESS_MAIN(TestPathMapping)
#include "test_pathmapping.moc"
