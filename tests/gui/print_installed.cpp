// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a small window through the program's printer service from wherever this program is
// placed: copied beside an installed program, it shows that the print module is found from the
// installed program's own folder. Ends with 0 once the print system has accepted the job, else
// with 1 and the reason on standard error.
#include "core/platform/runtimeerror.h"
#include "gui/services/qtprinter.h"

#include <QApplication>
#include <QLabel>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Vardelin"));
    window.resize(200, 100);
    try {
        vardelin::QtPrinter().print(window, QStringLiteral("Vardelin"),
                                    QStringLiteral("22.12.2026 10:00:00"));
    } catch (const vardelin::RuntimeError& error) {
        std::fprintf(stderr, "print_installed: %s\n", qPrintable(error.detail()));
        return 1;
    }
    return 0;
}
