#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

// Waits until the window it watches has been repainted: its update request, which paints every
// changed widget and flushes the frame to the screen, has been handled.
class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(QWidget* window)
        : m_window(window) {
        window->installEventFilter(this);
    }
    // False when no repaint came within five seconds: nothing had changed.
    [[nodiscard]] bool waitForRepaint() {
        m_seen = false;
        const QDeadlineTimer deadline(5000);
        while (!m_seen && !deadline.hasExpired()) {
            QCoreApplication::processEvents(); // the request is handled within this call
        }
        return m_seen;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::UpdateRequest) {
            m_seen = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};
