// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the Windows program: the Linux start-up less what only an X or Wayland display needs
// (the display check, the termination signals, the platform choice), with the Windows services.
#include "app/applicationsetup.h"
#include "app/programoptions.h"
#include "app/runningmark.h"
#include "gui/program/program.h"
#include "gui/program/windowsplatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const vardelin::ProgramOptions options = vardelin::answerCommandLine(argc, argv);
    if (options.action != vardelin::ProgramOptions::Action::Start) {
        return 0;
    }
    const vardelin::RunningMark running;
    QApplication application(argc, argv);
    vardelin::setUpApplication();

    vardelin::WindowsPlatform services;
    vardelin::Program program(services.platform());
    program.start();
    return QApplication::exec();
}
