// The floor for start-up: a bare Qt program that shows one window with as many labels, boxes and
// buttons as the program's window ("fahrzeugtypeingabe" or "vardelin") and quits when it is on the
// screen.
#include "quitwhenexposed.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool vardelin = argc > 1 && QByteArray(argv[1]) == "vardelin";
    const int labels = vardelin ? 46 : 3;
    const int boxes = vardelin ? 12 : 2;
    const int buttons = vardelin ? 6 : 2;
    QWidget window;
    window.resize(vardelin ? QSize(504, 519) : QSize(312, 131));
    for (int i = 0; i < labels; ++i) {
        auto* label = new QLabel(QStringLiteral("Label %1").arg(i), &window);
        label->setGeometry(4, 4 + i * 10, 200, 10);
    }
    for (int i = 0; i < boxes; ++i) {
        new QLineEdit(&window);
    }
    for (int i = 0; i < buttons; ++i) {
        new QToolButton(&window);
    }
    QuitWhenExposed quit;
    window.show();
    window.windowHandle()->installEventFilter(&quit);
    return QApplication::exec();
}
