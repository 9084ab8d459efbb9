// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/applicationsetup.h"
#include "app/displaycheck.h"
#include "app/programoptions.h"
#include "app/quitonsignal.h"
#include "app/screenreaderswitch.h"
#include "core/version.h"
#include "gui/program/linuxplatform.h"
#include "gui/program/program.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Qt 6.4's Wayland client can hang for good when the application is destroyed: its display waits
// for its event thread, which waits for the compositor. Every entry and print is written when it
// happens, so on Wayland the program ends there without tearing Qt down.
int leave(int code) {
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

// The arguments for Qt: the program's own, and the platform that the display check found where
// the user chose none. They have to live as long as the application.
std::vector<char*> qtArguments(int argc, char* argv[], const QString& platform) {
    static QByteArray option("-platform");
    static QByteArray name;
    std::vector<char*> arguments(argv, argv + argc);
    if (!platform.isEmpty()) {
        name = platform.toLatin1();
        arguments.insert(arguments.begin() + 1, {option.data(), name.data()});
    }
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // A log entry beyond the file size limit (ulimit -f) fails with EFBIG and is lost; the
    // signal would end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command line and the display are settled before any window and any log entry.
    const vardelin::ProgramOptions options = vardelin::answerCommandLine(argc, argv);
    if (options.action != vardelin::ProgramOptions::Action::Start) {
        return 0;
    }
    vardelin::DisplayCheck display(options.platform, options.display);
    if (!display.problem().isEmpty()) {
        vardelin::printText(display.problem(), stderr);
        return 2;
    }

    const QStringList ownVariables = vardelin::followScreenReaderSwitch();
    std::vector<char*> arguments = qtArguments(argc, argv, display.platform());
    int count = static_cast<int>(arguments.size()) - 1;
    QApplication application(count, arguments.data());
    display.release();
    vardelin::setUpApplication();
    // Lets a Wayland compositor match the windows to the installed launcher.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vardelin::version::appId));

    vardelin::quitOnTerminationSignals();

    vardelin::LinuxPlatform services(ownVariables);
    vardelin::Program program(services.platform());
    program.start();
    return leave(QApplication::exec());
}
