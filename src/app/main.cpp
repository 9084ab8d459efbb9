// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/displaycheck.h"
#include "app/programoptions.h"
#include "app/quitonsignal.h"
#include "core/version.h"
#include "gui/program/linuxplatform.h"
#include "gui/program/program.h"
#include "gui/toolkit/design.h"
#include "gui/toolkit/pictures.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

void print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[]) {
    // A log entry beyond the file size limit (ulimit -f) fails with EFBIG and is lost; the
    // signal would end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command line and the display are settled before any window and any log entry.
    const vardelin::ProgramOptions options =
        vardelin::parseProgramOptions(argumentList(argc, argv));
    print(options.notice, stderr);
    if (options.action != vardelin::ProgramOptions::Action::Start) {
        print(options.output, stdout);
        return 0;
    }
    vardelin::DisplayCheck display(options.platform, options.display);
    if (!display.problem().isEmpty()) {
        print(display.problem(), stderr);
        return 2;
    }

    QApplication application(argc, argv);
    display.release();
    QApplication::setApplicationName(QStringLiteral("Vardelin"));
    // Lets a Wayland compositor match the windows to the installed launcher.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vardelin::version::appId));
    QApplication::setApplicationVersion(QString::fromLatin1(vardelin::version::text));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(vardelin::picture(QStringLiteral(":/pictures/vardelin.svg")));
    vardelin::useDesignFaceForApplication();

    vardelin::quitOnTerminationSignals();

    vardelin::LinuxPlatform services;
    vardelin::Program program(services.platform());
    program.start();
    return QApplication::exec();
}
