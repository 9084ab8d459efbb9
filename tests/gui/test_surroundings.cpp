// SPDX-License-Identifier: GPL-3.0-or-later
// The built program in hostile surroundings, started for real: copied into oddly named folders
// (a "\" is part of a folder's name here, not a separator), pointed at a display that is not
// there, and left without a home. Each row checks what the user sees (the window, the message,
// the exit code, all of standard error, which says nothing unless a message is due or the
// diagnostics are on) and which Leasing.log files exist afterwards, byte for byte. The windows run
// on a private Xvfb and are driven through it with xdotool, as a user would.
#include "missingpiece.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString StartEntry = QStringLiteral(" wurde das Programm gestartet!");
const QString CalculatorEntry = QStringLiteral(" wurde der Rechner gestartet");
// Where the desktop's file layer would put the start-up entry if it took "/" as the home.
const QString RootStateLog = QStringLiteral("/.local/state/vardelin/drive_c/Leasing.log");
// Where a program folder without a name would put its log if it became the root folder.
const QString RootLog = QStringLiteral("/Leasing.log");

// The number of an X display that no server holds.
QString deadDisplay() {
    for (int number = 4000 + ::getpid() % 1000;; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
}

bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return false;
    }
    file.close();
    return !executable ||
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every Leasing.log under the folder, as paths relative to it.
// By the file system's own bytes: Qt 6.8's QDirIterator ends at a name that is not UTF-8.
QStringList logsUnder(const QString& folder) {
    QStringList found;
    const std::filesystem::path top(QFile::encodeName(folder).toStdString());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (entry.is_regular_file() && entry.path().filename() == "Leasing.log") {
            found << QFile::decodeName(
                QByteArray::fromStdString(entry.path().lexically_relative(top).string()));
        }
    }
    found.sort();
    return found;
}

void checkOneEntry(const QString& path, const QString& message) {
    const QByteArray bytes = readFile(path);
    const QRegularExpression entry(QStringLiteral("^Am \\d\\d\\.\\d\\d\\.\\d{4} um "
                                                  "\\d\\d:\\d\\d:\\d\\d") +
                                   QRegularExpression::escape(message) + QStringLiteral("\r\n$"));
    QVERIFY2(entry.match(QString::fromLatin1(bytes)).hasMatch(),
             qPrintable(path + QStringLiteral(": ") + QString::fromLatin1(bytes)));
}

qint64 sizeOrMinusOne(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.size() : -1;
}

} // namespace

class TestSurroundings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void surroundings_data();
    void surroundings();

private:
    QString xdotool(const QStringList& arguments);
    void useTheWindows(const QString& root);

    QProcess m_xvfb;
    QString m_display;
};

void TestSurroundings::initTestCase() {
    VARDELIN_NEED_PROGRAM("Xvfb", "xvfb");
    VARDELIN_NEED_PROGRAM("xdotool", "xdotool");
    // -displayfd: the server takes a free display and names it on standard output when ready.
    // -noreset: a server that resets when its last client leaves refuses some connections that
    // arrive meanwhile, and xdotool comes and goes.
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-dpi"),
                  QStringLiteral("96")});
    QVERIFY2(m_xvfb.waitForStarted(), "Xvfb did not start");
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running, 20000);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
    QVERIFY2(m_display.size() > 1, "Xvfb did not start");
}

void TestSurroundings::cleanupTestCase() {
    m_xvfb.terminate();
    m_xvfb.waitForFinished(10000);
}

// Runs xdotool on the private display and gives its standard output, less the line end.
QString TestSurroundings::xdotool(const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(20000)) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    return QString::fromLatin1(tool.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
}

// Names the vehicles, starts the calculator (an entry in the program folder's log) and opens
// that log with a double-click on the log picture. All by mouse, at the centres of the controls
// in the client area (twips / 15), so that nothing depends on where the keyboard focus is.
void TestSurroundings::useTheWindows(const QString& root) {
    const QString naming =
        xdotool({"search", "--sync", "--onlyvisible", "--name", "^Fahrzeugtypeingabe$"});
    QVERIFY(!naming.isEmpty());
    const auto visibleComparison = [this] {
        return xdotool({"search", "--onlyvisible", "--name", "^Vardelin$"});
    };
    // A double-click fills in a default name; "Weiter  ---->" takes both. Clicks that come while
    // the window is still settling can go astray, so the steps are repeated until it has worked.
    QString comparison;
    for (int attempt = 0; attempt < 5 && comparison.isEmpty(); ++attempt) {
        xdotool({"mousemove", "--window", naming, "212", "36", "click", "--repeat", "2", "--delay",
                 "100", "1"});
        xdotool({"mousemove", "--window", naming, "212", "84", "click", "--repeat", "2", "--delay",
                 "100", "1"});
        xdotool({"mousemove", "--window", naming, "236", "116", "click", "1"});
        (void)QTest::qWaitFor([&] { return !(comparison = visibleComparison()).isEmpty(); }, 5000);
    }
    QVERIFY(!comparison.isEmpty());
    xdotool({"mousemove", "--window", comparison, "23", "491", "click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(root + QStringLiteral("/calculator-started")), 20000);
    const QString opened = root + QStringLiteral("/editor-opened");
    for (int attempt = 0; attempt < 5 && !QFile::exists(opened); ++attempt) {
        xdotool({"mousemove", "--window", comparison, "289", "26", "click", "--repeat", "2",
                 "--delay", "100", "1"});
        (void)QTest::qWaitFor([&] { return QFile::exists(opened); }, 5000);
    }
    QVERIFY(QFile::exists(opened));
}

void TestSurroundings::surroundings_data() {
    QTest::addColumn<QString>("folder"); // of the copied executable, under the root
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("decoys");      // folders that a wrong mapping would reach
    QTest::addColumn<QStringList>("environment"); // NAME=value (value under {root}) or -NAME
    QTest::addColumn<QString>("passwdHome");      // "" as the machine has it, "-" no entry
    QTest::addColumn<bool>("useWindows");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("startLog");   // where the start-up entry lands, under the root
    QTest::addColumn<QString>("programLog"); // where the calculator's entry lands

    const QString state = QStringLiteral("state/vardelin/drive_c/Leasing.log");
    QTest::newRow("folder name climbing out with \\..\\")
        << QStringLiteral("p/q/a\\..\\..\\other") << QStringList()
        << QStringList{"p/q/a", "p/other"} << QStringList() << QString() << true << 0 << QString()
        << state << QStringLiteral("p/q/a\\..\\..\\other/Leasing.log");
    QTest::newRow("folder name with \\ and no twin folder")
        << QStringLiteral("p/no\\such") << QStringList() << QStringList{"p/no"} << QStringList()
        << QString() << true << 0 << QString() << state << QStringLiteral("p/no\\such/Leasing.log");
    // A launcher's %f or an "Open with" passes a file: the program starts as without it. (This
    // user turned Qt's accessibility switch on, and the calculator inherits it.)
    QTest::newRow("a file and an unknown option on the command line")
        << QStringLiteral("prog") << QStringList{"Leasing.log", "--farbe"} << QStringList()
        << QStringList{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"} << QString() << true << 0
        << QStringLiteral("Vardelin nimmt keine Argumente an und übergeht \"Leasing.log\", "
                          "\"--farbe\".\n")
        << state << QStringLiteral("prog/Leasing.log");
    // A folder that cannot take the log keeps it in the user's state folder instead, and the log
    // picture opens that one.
    const QString store = QStringLiteral("state/vardelin/program/Leasing.log");
    QTest::newRow("program folder on a read-only file system")
        << QStringLiteral("ro:prog") << QStringList() << QStringList() << QStringList() << QString()
        << true << 0 << QString() << state << store;
    QTest::newRow("program folder whose name is not UTF-8")
        << QStringLiteral("caf{E9}") << QStringList() << QStringList() << QStringList() << QString()
        << true << 0 << QString() << state << store;
    const QString dead = deadDisplay();
    const QString unreachable =
        QStringLiteral("Vardelin erreicht die grafische Anzeige \"%1\" nicht: starten Sie es auf "
                       "dem Desktop oder ohne Anzeige mit \"xvfb-run -a vardelin\".\n")
            .arg(dead);
    QTest::newRow("display that is not there")
        << QStringLiteral("prog") << QStringList() << QStringList()
        << QStringList{"DISPLAY=" + dead} << QString() << false << 2 << unreachable << QString()
        << QString();
    QTest::newRow("X chosen by name, display not there")
        << QStringLiteral("prog") << QStringList() << QStringList()
        << QStringList{"DISPLAY=" + dead, "QT_QPA_PLATFORM=xcb"} << QString() << false << 2
        << unreachable << QString() << QString();
    QTest::newRow("relative XDG_STATE_HOME is ignored")
        << QStringLiteral("prog") << QStringList() << QStringList()
        << QStringList{"XDG_STATE_HOME=state"} << QString() << false << 0 << QString()
        << QStringLiteral("home/.local/state/vardelin/drive_c/Leasing.log") << QString();
    QTest::newRow("no HOME: the home from the password database")
        << QStringLiteral("prog") << QStringList() << QStringList()
        << QStringList{"-HOME", "-XDG_STATE_HOME"} << QStringLiteral("{root}/pwhome") << false << 0
        << QString() << QStringLiteral("pwhome/.local/state/vardelin/drive_c/Leasing.log")
        << QString();
    QTest::newRow("no HOME and no entry in the password database")
        << QStringLiteral("prog") << QStringList() << QStringList()
        << QStringList{"-HOME", "-XDG_STATE_HOME"} << QStringLiteral("-") << false << 0 << QString()
        << QString() << QString();
    QTest::newRow("the same with the diagnostics on: the lost entry says why")
        << QStringLiteral("prog") << QStringList() << QStringList()
        << QStringList{"-HOME", "-XDG_STATE_HOME", "QT_LOGGING_RULES=vardelin.*=true"}
        << QStringLiteral("-") << false << 0
        << QStringLiteral("vardelin.log: entry lost: error 76, c:\\Leasing.log\n") << QString()
        << QString();
}

void TestSurroundings::surroundings() {
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, decoys);
    QFETCH(QStringList, environment);
    QFETCH(QString, passwdHome);
    QFETCH(bool, useWindows);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(QString, startLog);
    QFETCH(QString, programLog);

    QTemporaryDir dir;
    const QString root = dir.path();
    QDir top(root);
    // "ro:" before the folder: the folder is made read-only after the copy; "{E9}" in its name:
    // the byte 0xE9, which is no UTF-8.
    const bool readOnly = folder.startsWith(QStringLiteral("ro:"));
    if (readOnly) {
        folder.remove(0, 3);
        if (::geteuid() != 0) {
            QSKIP("a read-only folder of the test's own needs a mount, which needs root");
        }
    }
    const bool notUtf8 = folder.contains(QStringLiteral("{E9}"));
    for (const QString& made : decoys + QStringList{"home", "bin"}) {
        QVERIFY(top.mkpath(made));
    }
    // A copy, not a link: the program's folder is where its executable file really lies.
    QString executable = root + QLatin1Char('/') + folder + QStringLiteral("/vardelin");
    std::string oddFolder; // QTemporaryDir cannot remove what it cannot name
    if (notUtf8) {
        const std::string made = QFile::encodeName(root + QLatin1Char('/') + folder)
                                     .replace("{E9}", "\xe9")
                                     .toStdString();
        QVERIFY(std::filesystem::create_directory(made));
        oddFolder = made;
        std::filesystem::copy_file(VARDELIN_EXECUTABLE, made + "/vardelin");
        // Started through a link of a plain name; the kernel names the program by its file.
        executable = root + QStringLiteral("/start-vardelin");
        QCOMPARE(::symlink((made + "/vardelin").c_str(), QFile::encodeName(executable).constData()),
                 0);
    } else {
        QVERIFY(top.mkpath(folder));
        QVERIFY(QFile::copy(QStringLiteral(VARDELIN_EXECUTABLE), executable));
        QVERIFY(QFile::setPermissions(executable, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QByteArray mountPoint = QFile::encodeName(root + QLatin1Char('/') + folder);
    if (readOnly) {
        QCOMPARE(::mount(mountPoint.constData(), mountPoint.constData(), nullptr, MS_BIND, nullptr),
                 0);
        QCOMPARE(::mount(nullptr, mountPoint.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                         nullptr),
                 0);
    }
    const auto unmount = qScopeGuard([&] {
        if (readOnly) {
            ::umount2(mountPoint.constData(), MNT_DETACH);
        }
        if (!oddFolder.empty()) {
            std::filesystem::remove_all(oddFolder);
        }
    });
    // The desktop's programs as the program finds them: first on the PATH.
    // The calculator notes the accessibility switch it inherited: the user's, never one that
    // the program set for itself alone.
    QVERIFY(writeFile(root + QStringLiteral("/bin/gnome-calculator"),
                      "#!/bin/sh\nprintf '%s' \"${QT_LINUX_ACCESSIBILITY_ALWAYS_ON-unset}\" > '" +
                          root.toUtf8() + "/calculator-env'\nmv '" + root.toUtf8() +
                          "/calculator-env' '" + root.toUtf8() + "/calculator-started'\n",
                      true));
    QVERIFY(writeFile(root + QStringLiteral("/bin/xdg-open"),
                      "#!/bin/sh\nprintf '%s' \"$1\" > '" + root.toUtf8() + "/editor-opened'\n",
                      true));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
    env.insert(QStringLiteral("PATH"), root + QStringLiteral("/bin:") + env.value("PATH"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    // Qt makes a runtime folder under /tmp where none is given; it goes with the root instead.
    QVERIFY(top.mkdir(QStringLiteral("runtime")));
    QVERIFY(QFile::setPermissions(root + QStringLiteral("/runtime"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    for (QString setting : environment) {
        setting.replace(QStringLiteral("{root}"), root);
        if (setting.startsWith(QLatin1Char('-'))) {
            env.remove(setting.mid(1));
        } else {
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        }
    }
    if (!passwdHome.isEmpty()) {
        // A password database of the test's own: the user's entry with the given home, or none.
        // The build found the wrapper library (find_library); without it the row cannot run.
        const QString nssWrapper = QStringLiteral(VARDELIN_NSS_WRAPPER);
        if (nssWrapper.isEmpty() || !QFile::exists(nssWrapper)) {
            VARDELIN_MISSING("libnss_wrapper (looked for at configure time)", "libnss-wrapper");
        }
        const QByteArray uid = QByteArray::number(::getuid());
        const QByteArray entry =
            passwdHome == QStringLiteral("-")
                ? "someone:x:" + QByteArray::number(::getuid() + 1) + ":0::/nonexistent:/bin/sh\n"
                : "tester:x:" + uid +
                      ":0::" + QString(passwdHome).replace("{root}", root).toUtf8() + ":/bin/sh\n";
        QVERIFY(writeFile(root + QStringLiteral("/passwd"), entry));
        QVERIFY(writeFile(root + QStringLiteral("/group"), "root:x:0:\n"));
        env.insert(QStringLiteral("LD_PRELOAD"), nssWrapper);
        env.insert(QStringLiteral("NSS_WRAPPER_PASSWD"), root + QStringLiteral("/passwd"));
        env.insert(QStringLiteral("NSS_WRAPPER_GROUP"), root + QStringLiteral("/group"));
        // A sanitized build wants its runtime first and no RTLD_DEEPBIND, which the wrapper
        // uses for loading the C library unless told not to.
        env.insert(QStringLiteral("NSS_WRAPPER_DISABLE_DEEPBIND"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                       QStringLiteral(":verify_asan_link_order=0"));
    }
    const qint64 rootStateLogBefore = sizeOrMinusOne(RootStateLog);
    const qint64 rootLogBefore = sizeOrMinusOne(RootLog);

    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(root);
    program.start(executable, arguments);
    QVERIFY(program.waitForStarted());
    if (exitCode == 0) {
        // The user sees the naming window, whatever became of the start-up entry.
        QVERIFY(!xdotool({"search", "--sync", "--onlyvisible", "--name", "^Fahrzeugtypeingabe$"})
                     .isEmpty());
        if (useWindows) {
            useTheWindows(root);
        }
        QCOMPARE(program.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    }
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());

    QStringList expected;
    for (const QString& log : {startLog, programLog}) {
        if (!log.isEmpty()) {
            expected << log;
        }
    }
    expected.sort();
    QCOMPARE(logsUnder(root), expected);
    if (!startLog.isEmpty()) {
        checkOneEntry(root + QLatin1Char('/') + startLog, StartEntry);
    }
    if (!programLog.isEmpty()) {
        checkOneEntry(root + QLatin1Char('/') + programLog, CalculatorEntry);
        QCOMPARE(
            QString::fromUtf8(readFile(root + QStringLiteral("/calculator-started"))),
            env.value(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("unset")));
        // The log viewer opened the same file.
        QCOMPARE(QString::fromUtf8(readFile(root + QStringLiteral("/editor-opened"))),
                 root + QLatin1Char('/') + programLog);
    }
    const qint64 rootStateLogAfter = sizeOrMinusOne(RootStateLog);
    if (rootStateLogBefore < 0 && rootStateLogAfter >= 0) {
        QFile::remove(RootStateLog); // a wrong home left it; the check below still fails
    }
    QCOMPARE(rootStateLogAfter, rootStateLogBefore);
    const qint64 rootLogAfter = sizeOrMinusOne(RootLog);
    if (rootLogBefore < 0 && rootLogAfter >= 0) {
        QFile::remove(RootLog); // a folder without a name became the root; the check still fails
    }
    QCOMPARE(rootLogAfter, rootLogBefore);
}

QTEST_GUILESS_MAIN(TestSurroundings)
#include "test_surroundings.moc"
