// The program's own start-up, ended once the window asked for has its first frame on the screen:
// "naming" (the start-up window) or "comparison" (after "Weiter  ---->" with two names).
#include "windows/program/linuxplatform.h"
#include "windows/program/program.h"

#include "firstframe.h"

#include <QApplication>
#include <optional>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const bool comparison = argc > 1 && QByteArray(argv[1]) == "comparison";
    vardelin::LinuxPlatform services;
    vardelin::Program program(services.platform());
    std::optional<QuitAfterFirstFrame> quit;
    program.start();
    if (comparison) {
        auto& naming = program.fahrzeugtypeingabe();
        naming.controls()->Text1->setText(QStringLiteral("Fahrzeug 1"));
        naming.controls()->Text2->setText(QStringLiteral("Fahrzeug 2"));
        naming.Command2_Click();
        quit.emplace(program.vardelin().controls());
    } else {
        quit.emplace(program.fahrzeugtypeingabe().controls());
    }
    return QApplication::exec();
}
