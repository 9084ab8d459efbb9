// SPDX-License-Identifier: GPL-3.0-or-later
// Where the static Qt looks at run time for plugins, translations and the rest: in the program's
// own folder only. A folder elsewhere (the Qt build's prefix, on the current drive) is one that
// another user may make and fill with plugins that Qt would load into the program.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QtTest>

namespace {

bool inside(const QString& path, const QString& folder) {
    return path.compare(folder, Qt::CaseInsensitive) == 0 ||
           path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

class TestLibraryPaths : public QObject {
    Q_OBJECT

private slots:
    void qtPathsInProgramFolder_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("prefix") << int(QLibraryInfo::PrefixPath) << QString();
        QTest::newRow("plugins") << int(QLibraryInfo::PluginsPath) << QStringLiteral("/plugins");
        QTest::newRow("translations")
            << int(QLibraryInfo::TranslationsPath) << QStringLiteral("/translations");
        QTest::newRow("libraries") << int(QLibraryInfo::LibrariesPath) << QStringLiteral("/lib");
        QTest::newRow("data") << int(QLibraryInfo::DataPath) << QString();
    }

    void qtPathsInProgramFolder() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(QLibraryInfo::path(static_cast<QLibraryInfo::LibraryPath>(kind)),
                 QCoreApplication::applicationDirPath() + expected);
    }

    // QCoreApplication::libraryPaths() takes Qt's plugin folder where it exists: every folder
    // that a plugin is loaded from.
    void pluginFoldersInProgramFolder() {
        const QString folder = QCoreApplication::applicationDirPath();
        const QStringList paths = QCoreApplication::libraryPaths();
        QVERIFY(!paths.isEmpty());
        for (const QString& path : paths) {
            QVERIFY2(inside(path, folder), qPrintable(path + QStringLiteral(" outside ") + folder));
        }
    }
};

QTEST_GUILESS_MAIN(TestLibraryPaths)
#include "test_librarypaths.moc"
