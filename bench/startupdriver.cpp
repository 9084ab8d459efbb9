// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program and into its floor alike (LD_PRELOAD), so that both are started as a
// user starts them, through their own main(): once the first window has its first frame on the
// screen, the driver ends the process (VARDELIN_BENCH_WINDOW=fahrzeugtypeingabe), or types two
// names into its boxes, presses "Weiter  ---->" and ends the process once the next window has its
// first frame (VARDELIN_BENCH_WINDOW=vardelin). The end is queued behind the paint, so the frame
// is flushed to the screen first.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {

class Driver : public QObject {
public:
    explicit Driver(bool throughNaming)
        : m_throughNaming(throughNaming) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window == m_first) {
            return false;
        }
        if (m_first.isNull() && !m_named && m_throughNaming) {
            m_first = window;
            m_named = true;
            QMetaObject::invokeMethod(
                this, [window] { nameAndGoOn(window); }, Qt::QueuedConnection);
        } else {
            QCoreApplication::instance()->removeEventFilter(this);
            // The frame as it is drawn, for the benchmark's check that the floor shows the same.
            if (const QString grab = qEnvironmentVariable("VARDELIN_BENCH_GRAB"); !grab.isEmpty()) {
                QMetaObject::invokeMethod(
                    this, [window, grab] { window->grab().save(grab); }, Qt::QueuedConnection);
            }
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void nameAndGoOn(QWidget* window) {
        const QList<QLineEdit*> boxes = window->findChildren<QLineEdit*>();
        if (boxes.size() < 2) {
            qFatal("startupdriver: no two boxes in the first window");
        }
        boxes[0]->setText(QStringLiteral("Kombi"));
        boxes[1]->setText(QStringLiteral("Limousine"));
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("Weiter  ---->")) {
                button->click();
                return;
            }
        }
        qFatal("startupdriver: no \"Weiter  ---->\" in the first window");
    }

    bool m_throughNaming;
    bool m_named = false;
    QPointer<QWidget> m_first;
};

void install() {
    const QByteArray window = qgetenv("VARDELIN_BENCH_WINDOW");
    if (window != "fahrzeugtypeingabe" && window != "vardelin") {
        qFatal("startupdriver: VARDELIN_BENCH_WINDOW must be fahrzeugtypeingabe or vardelin");
    }
    QCoreApplication::instance()->installEventFilter(new Driver(window == "vardelin"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
