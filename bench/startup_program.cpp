// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, ended once the window asked for has its first frame on the screen:
// "fahrzeugtypeingabe" (the start-up window) or "vardelin" (after "Weiter  ---->" with two names).
#include "gui/program/linuxplatform.h"
#include "gui/program/program.h"

#include "firstframe.h"
#include "inputs.h"

#include <QApplication>
#include <optional>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const bool vardelin = argc > 1 && QByteArray(argv[1]) == "vardelin";
    vardelin::LinuxPlatform services;
    vardelin::Program program(services.platform());
    std::optional<QuitAfterFirstFrame> quit;
    program.start();
    if (vardelin) {
        vardelin::test::nameVehicles(program.fahrzeugtypeingabe());
        quit.emplace(program.vardelin().controls());
    } else {
        quit.emplace(program.fahrzeugtypeingabe().controls());
    }
    return QApplication::exec();
}
