// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a bare Qt program that shows one window with as many labels, boxes and
// buttons as the program's window ("fahrzeugtypeingabe" or "vardelin"), each in a place of its
// own and the labels and buttons with a text, and quits once the window's first frame is on the
// screen.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool vardelin = argc > 1 && QByteArray(argv[1]) == "vardelin";
    const int labels = vardelin ? 46 : 3;
    const int boxes = vardelin ? 12 : 2;
    const int buttons = vardelin ? 6 : 2;
    const int columns = vardelin ? 4 : 2;
    QWidget window;
    window.resize(vardelin ? QSize(504, 519) : QSize(312, 131));
    const QSize cell(window.width() / columns, vardelin ? 24 : 32);
    int at = 0;
    const auto place = [&](QWidget* widget) {
        widget->setGeometry(at % columns * cell.width() + 2, at / columns * cell.height() + 2,
                            cell.width() - 4, cell.height() - 4);
        ++at;
    };
    for (int i = 0; i < labels; ++i) {
        place(new QLabel(QStringLiteral("Label %1").arg(i), &window));
    }
    for (int i = 0; i < boxes; ++i) {
        place(new QLineEdit(&window));
    }
    for (int i = 0; i < buttons; ++i) {
        auto* button = new QToolButton(&window);
        button->setText(QStringLiteral("Button %1").arg(i));
        place(button);
    }
    QuitAfterFirstFrame quit(&window);
    window.show();
    return QApplication::exec();
}
