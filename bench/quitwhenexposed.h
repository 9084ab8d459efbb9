#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Ends the program at the first expose of the window it watches: the window is on the screen.
class QuitWhenExposed : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            QCoreApplication::exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};
