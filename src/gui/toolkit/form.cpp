// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace vardelin {

namespace {

// Qt exposes a plain top-level widget as a mere client area ("filler"); a form's window is a
// window.
QAccessibleInterface* accessibleFormWindow(const QString& className, QObject* object) {
    Q_UNUSED(className)
    if (auto* window = qobject_cast<FormWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

FormWindow::FormWindow(const QString& name, const QString& caption, QSize clientSize) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFormWindow);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setObjectName(name);
    setCaption(caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(clientSize);
}

void FormWindow::setCaption(const QString& caption) {
    m_caption = caption;
    QString title = caption;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); // Qt shows "[*][*]" as "[*]"
    setWindowTitle(title);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closedByUser();
}

void Form::load() {
    if (m_window) {
        return;
    }
    m_window = createWindow();
    m_displayed = false;
    connect(m_window, &FormWindow::closedByUser, this, &Form::unload);
    Form_Load();
}

void Form::show() {
    load();
    if (!m_window) {
        return;
    }
    if (!m_displayed) {
        // Centred at its first display.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), m_window->size());
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
        m_displayed = true;
    }
    m_window->show();
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        m_window->raise(); // the headless platform has no stacking order
    }
    m_window->activateWindow();
}

void Form::hide() {
    if (m_window) {
        m_window->hide();
    }
}

void Form::unload() {
    if (!m_window) {
        return;
    }
    FormWindow* window = m_window;
    m_window = nullptr;
    window->hide();
    // It may be unloading from inside one of its own handlers.
    window->deleteLater();
    emit unloaded();
}

} // namespace vardelin
