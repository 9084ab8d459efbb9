// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on the displays a session offers: natively on Wayland under a headless
// weston, on X where the Wayland display named is not there, and with one German sentence and
// exit code 2 where it can use neither, never with Qt's abort.
#include "missingpiece.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// Runs the built program as a child process once per row of start_data() and checks where its
// window appears or how it ends. initTestCase() brings up a private weston and a private Xvfb,
// whose socket folder and display number all rows share, and cleanupTestCase() stops both. start()
// builds the session's environment from the row and takes one of two paths: a refused start is
// judged by exit code, error text and the absence of a state folder, a successful one by its log
// file and then by an X window search or the Wayland trace.
const QString Unreachable =
    QStringLiteral("Vardelin erreicht die grafische Anzeige \"%1\" nicht: starten Sie es auf dem "
                   "Desktop oder ohne Anzeige mit \"xvfb-run -a vardelin\".\n");

// Starts a server that names its display on standard output (Xvfb) or has its socket appear.
bool waitFor(QProcess& server, const std::function<bool()>& ready) {
    // The wait also ends when the server dies, so a failed start does not use up the 30 seconds.
    // The second look at the state turns that case into false.
    return QTest::qWaitFor([&] { return ready() || server.state() != QProcess::Running; }, 30000) &&
           server.state() == QProcess::Running;
}

} // namespace

class TestDisplays : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void start_data();
    void start();

private:
    // Declared before m_weston and so destroyed after it: the folder goes only once weston's
    // QProcess, which kills a process still running, is gone.
    QTemporaryDir m_runtime; // the session's runtime folder, with weston's socket
    QProcess m_weston;
    QProcess m_xvfb;
    QString m_display;
};

void TestDisplays::initTestCase() {
    VARDELIN_NEED_PROGRAM("weston", "weston");
    VARDELIN_NEED_PROGRAM("Xvfb", "xvfb");
    // The program's own way onto Wayland: Qt's platform plugin, a package of its own.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms/libqwayland-generic.so"))) {
        VARDELIN_MISSING("Qt's Wayland platform plugin", "qt6-wayland");
    }
    // A session's runtime folder has to be open to its owner alone, mode 0700.
    QVERIFY(QFile::setPermissions(m_runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_weston.setProcessEnvironment(env);
    // With both channels merged, readAll() below also has what weston wrote to standard error, for
    // the failure message.
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"),
                    QStringLiteral("--socket=wayland-vardelin"), QStringLiteral("--idle-time=0"),
                    QStringLiteral("--shell=kiosk-shell.so"), QStringLiteral("--no-config")});
    QVERIFY2(m_weston.waitForStarted(), "weston did not start");
    const QString socket = m_runtime.path() + QStringLiteral("/wayland-vardelin");
    QVERIFY2(waitFor(m_weston, [&] { return QFile::exists(socket); }),
             m_weston.readAll().constData());

    // With -displayfd 1 Xvfb picks a free display number itself and writes it to standard output,
    // so runs side by side do not collide. -noreset keeps the server from resetting when the last
    // client of a row disconnects.
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24")});
    QVERIFY2(m_xvfb.waitForStarted(), "Xvfb did not start");
    // Waits for the whole line: reading earlier could take the "1" of a "12".
    QVERIFY(waitFor(m_xvfb, [&] { return m_xvfb.canReadLine(); }));
    // The number alone becomes a display name, "99\n" giving ":99".
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
}

void TestDisplays::cleanupTestCase() {
    for (QProcess* server : {&m_weston, &m_xvfb}) {
        // Does nothing for a server that is not running, so a half-finished initTestCase() needs
        // no special case here.
        server->terminate();
        server->waitForFinished(10000);
    }
}

void TestDisplays::start_data() {
    QTest::addColumn<QString>("wayland");  // WAYLAND_DISPLAY: "weston", "gone" or "" for none
    QTest::addColumn<bool>("x");           // DISPLAY names the private X server
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, "" for none
    QTest::addColumn<QString>("shownOn");  // "wayland", "x" or "" for no window at all
    QTest::addColumn<QString>("error");

    QTest::newRow("Wayland, natively") << "weston" << false << ""
                                       << "wayland" << QString();
    QTest::newRow("Wayland before X where both are there") << "weston" << true << ""
                                                           << "wayland" << QString();
    QTest::newRow("Wayland display gone, X there") << "gone" << true << ""
                                                   << "x" << QString();
    // The sentence names the display as start() sets it, "wayland-" followed by "gone".
    QTest::newRow("Wayland display gone, no X")
        << "gone" << false << ""
        << "" << Unreachable.arg(QStringLiteral("wayland-gone"));
    // X is there, but a platform chosen by name rules out falling back to it.
    QTest::newRow("Wayland chosen by name, gone")
        << "gone" << true << "wayland"
        << "" << Unreachable.arg(QStringLiteral("wayland-gone"));
    QTest::newRow("X chosen by name beside Wayland") << "weston" << true << "xcb"
                                                     << "x" << QString();
}

void TestDisplays::start() {
    QFETCH(QString, wayland);
    QFETCH(bool, x);
    QFETCH(QString, platform);
    QFETCH(QString, shownOn);
    QFETCH(QString, error);

    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Cleared first, so that the displays of the session the test runs in cannot reach the program
    // and the row alone decides what it finds.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        env.remove(QString::fromLatin1(name));
    }
    // The same folder in every row: "wayland-gone" fails because no socket has that name, not
    // because the folder is missing.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("XDG_STATE_HOME"), root.path() + QStringLiteral("/state"));
    env.insert(QStringLiteral("HOME"), root.path());
    // Silences Qt's own log messages, as the refused rows compare standard error with the expected
    // sentence to the byte.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    if (!wayland.isEmpty()) {
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-") + wayland);
    }
    if (wayland == QStringLiteral("weston")) {
        // Replaces the value set just above: "weston" would give "wayland-weston", but the socket
        // is called "wayland-vardelin".
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-vardelin"));
        // The client library's own trace of what the program asks of the compositor.
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    }
    if (x) {
        env.insert(QStringLiteral("DISPLAY"), m_display);
    }
    if (!platform.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VARDELIN_EXECUTABLE), {});
    QVERIFY(program.waitForStarted());
    if (shownOn.isEmpty()) {
        QVERIFY(program.waitForFinished(20000));
        // An abort would count as a crash exit, so this comes before the exit code, which means
        // something only after a normal end.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), error);
        // A refused start must not have begun to set up its state.
        QVERIFY(!QFile::exists(root.path() + QStringLiteral("/state")));
        return;
    }
    const QString log = root.path() + QStringLiteral("/state/vardelin/drive_c/Leasing.log");
    // The first bytes in the log show that the program got past its start. Each try builds a new
    // QFileInfo, since one object would keep the size it cached.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(log).size() > 0, 20000);
    QCOMPARE(program.state(), QProcess::Running);
    if (shownOn == QStringLiteral("x")) {
        QProcess tool;
        QProcessEnvironment toolEnv = QProcessEnvironment::systemEnvironment();
        toolEnv.insert(QStringLiteral("DISPLAY"), m_display);
        tool.setProcessEnvironment(toolEnv);
        // With --sync the search waits until a window turns up and prints its id, so empty output
        // or a timeout means that none was found.
        tool.start(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--sync"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(program.processId()), QStringLiteral("--name"),
                    QStringLiteral("^Fahrzeugtypeingabe$")});
        QVERIFY(tool.waitForFinished(20000));
        QVERIFY(!tool.readAllStandardOutput().trimmed().isEmpty());
    }
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    // SIGTERM has to lead to an orderly end with exit code 0. The trace is read after that, when
    // it is complete.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    const QString trace = QString::fromUtf8(program.readAllStandardError());
    if (shownOn == QStringLiteral("wayland")) {
        // The naming window is a toplevel of the compositor's, under its title.
        QVERIFY2(trace.contains(QStringLiteral(".set_title(\"Fahrzeugtypeingabe\")")),
                 qPrintable(trace.right(2000)));
    } else {
        // In the row with X chosen beside weston the trace is switched on, so even a mere
        // connection to the compositor would show up here as wl_display.
        QVERIFY2(!trace.contains(QStringLiteral("wl_display")), qPrintable(trace.right(2000)));
    }
}

// The test itself opens no window and runs without a display of its own; only the child process
// needs one.
QTEST_GUILESS_MAIN(TestDisplays)
#include "test_displays.moc"
