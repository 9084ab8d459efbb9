// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop paths onto this machine: only the separators the program writes become "/"; the
// program folder, which the program writes as it is here, keeps every character of its name.
#include "core/linux/pathmapping.h"

#include <QtTest>

using vardelin::PathMapping;

class TestPathMapping : public QObject {
    Q_OBJECT
private slots:
    void toNative_data();
    void toNative();
};

void TestPathMapping::toNative_data() {
    QTest::addColumn<QString>("driveC");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString c = QStringLiteral("/s/drive_c");
    QTest::newRow("drive C, any case") << c << "/p"
                                       << "C:\\Leasing.log" << c + "/Leasing.log";
    QTest::newRow("drive C without separator") << c << "/p"
                                               << "c:x\\y" << c + "/x/y";
    QTest::newRow("another drive") << c << "/p"
                                   << "d:\\Leasing.log" << QString();
    QTest::newRow("no drive C here") << QString() << "/p"
                                     << "c:\\Leasing.log" << QString();
    QTest::newRow("program folder with \\ in its name") << c << "/t/a\\..\\..\\other"
                                                        << "/t/a\\..\\..\\other\\Leasing.log"
                                                        << "/t/a\\..\\..\\other/Leasing.log";
    QTest::newRow("program folder itself") << c << "/t/no\\such"
                                           << "/t/no\\such"
                                           << "/t/no\\such";
    QTest::newRow("name that only begins like the folder") << c << "/t/a"
                                                           << "/t/ab\\Leasing.log"
                                                           << "/t/ab/Leasing.log";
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

QTEST_GUILESS_MAIN(TestPathMapping)
#include "test_pathmapping.moc"
