// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a bare Qt program that shows the program's two windows built from stock
// widgets (floorwindows.h), reached as the program's are: the naming window first, then, at
// "Weiter  ---->", the comparison window in its place. The benchmark's driver (startupdriver.cpp)
// types the names, presses the button and ends it, in the floor as in the program.
#include "floorwindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

namespace {

// Shown as the program shows a window: in the middle of the screen, raised and active.
void present(QWidget* window) {
    QRect frame(QPoint(), window->size());
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    window->move(frame.topLeft());
    window->show();
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        window->raise();
    }
    window->activateWindow();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setFont(floorApplicationFont());
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(icon({picture(u":/pictures/vardelin.svg", QSize(16, 16)),
                                      picture(u":/pictures/vardelin.svg", QSize(32, 32)),
                                      picture(u":/pictures/vardelin.svg", QSize(64, 64)),
                                      picture(u":/pictures/vardelin.svg", QSize(128, 128))}));
    QWidget* naming = fahrzeugtypeingabeFloor();
    for (auto* button : naming->findChildren<QToolButton*>()) {
        if (button->text() == QStringLiteral("Weiter  ---->")) {
            QObject::connect(button, &QToolButton::clicked, naming, [naming] {
                present(vardelinFloor());
                naming->deleteLater();
            });
        }
    }
    present(naming);
    return QApplication::exec();
}
