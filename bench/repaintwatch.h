// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

// Waits until the window it watches has been repainted: its update request, which paints every
// changed widget and flushes the frame to the screen, has been handled. The request comes to the
// widget itself offscreen, and to its platform window, after the platform's short wait, on X.
class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(QWidget* window)
        : m_window(window) {
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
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
        if ((watched == m_window || watched == m_window->windowHandle()) &&
            event->type() == QEvent::UpdateRequest) {
            m_seen = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};
