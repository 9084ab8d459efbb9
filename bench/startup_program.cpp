// The program's own start-up, ended as soon as the window asked for is on the screen:
// "fahrzeugtypeingabe" (the start-up window) or "vardelin" (after "Weiter  ---->" with two names).
#include "windows/program/linuxplatform.h"
#include "windows/program/program.h"

#include "inputs.h"
#include "quitwhenexposed.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const bool vardelin = argc > 1 && QByteArray(argv[1]) == "vardelin";
    vardelin::LinuxPlatform services;
    vardelin::Program program(services.platform());
    QuitWhenExposed quit;
    program.start();
    if (vardelin) {
        vardelin::test::nameVehicles(program.fahrzeugtypeingabe());
        program.vardelin().controls()->windowHandle()->installEventFilter(&quit);
    } else {
        program.fahrzeugtypeingabe().controls()->windowHandle()->installEventFilter(&quit);
    }
    return QApplication::exec();
}
