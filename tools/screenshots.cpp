// SPDX-License-Identifier: GPL-3.0-or-later
// Renders both windows to PNG files: the naming window, and the comparison window before and
// after an evaluation of the worked example against a second vehicle, and then under a dark
// desktop palette. Run it under Xvfb (or any
// display) to see the real fonts; scripts/screenshots.sh does.
#include "fakes.h"
#include "gui/program/program.h"
#include "inputs.h"
#include "palettes.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace vardelin;

namespace {

void save(QWidget* window, const QString& file) {
    QTest::qWait(200);
    // The frame is the desktop's; the client area is the program's.
    if (!window->grab().save(file)) {
        qFatal("cannot write %s", qPrintable(file));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    test::TestPlatform fakes;
    Program program(fakes.platform);
    program.start();
    Fahrzeugtypeingabe& fahrzeugtypeingabe = program.fahrzeugtypeingabe();
    test::typeNames(fahrzeugtypeingabe, QStringLiteral("Kombi Diesel"),
                    QStringLiteral("Kompakt Benzin"));
    save(fahrzeugtypeingabe.controls(), out + QStringLiteral("/fahrzeugtypeingabe.png"));
    fahrzeugtypeingabe.confirmNames();

    Vardelin& vardelin = program.vardelin();
    save(vardelin.controls(), out + QStringLiteral("/vardelin-start.png"));
    test::fill(*vardelin.controls(), test::WorkedExample + test::Compact);
    vardelin.evaluate();
    save(vardelin.controls(), out + QStringLiteral("/vardelin-evaluated.png"));
    // The same window when the desktop turns to a dark palette.
    QApplication::setPalette(test::darkPalette());
    save(vardelin.controls(), out + QStringLiteral("/vardelin-dark.png"));
    return 0;
}
