// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/form.h"

#include "gui/toolkit/label.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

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

// Room that a window manager's frame takes around the client area (title bar, borders), kept
// free when a window is fitted onto the screen.
constexpr QMargins FrameRoom(8, 40, 8, 8);

QFont scaledFont(QFont font, qreal factor) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    }
    return font;
}

QRect scaledRect(const QRect& rect, qreal factor) {
    const QPoint topLeft(qRound(rect.left() * factor), qRound(rect.top() * factor));
    const QPoint end(qRound((rect.right() + 1) * factor), qRound((rect.bottom() + 1) * factor));
    return QRect(topLeft, end - QPoint(1, 1));
}

// Where the design is larger than the screen's available area (a small screen, a high scale
// factor), the whole form is drawn smaller, its proportions kept: every control's rectangle,
// font and picture by the same factor.
void fitOntoScreen(FormWindow& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry().marginsRemoved(FrameRoom);
    const QSize design = window.size();
    const qreal factor = std::min(
        {1.0, qreal(room.width()) / design.width(), qreal(room.height()) / design.height()});
    if (factor >= 1.0 || room.isEmpty()) {
        return;
    }
    window.setFont(scaledFont(window.font(), factor));
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setGeometry(scaledRect(control->geometry(), factor));
        if (auto* label = qobject_cast<Label*>(control)) {
            label->setDesignFont(scaledFont(label->designFont(), factor));
        } else if (control->testAttribute(Qt::WA_SetFont)) {
            control->setFont(scaledFont(control->font(), factor));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setIconSize(button->iconSize() * factor);
        }
        if (auto* picture = qobject_cast<QLabel*>(control);
            picture && !picture->pixmap().isNull()) {
            const QPixmap shown = picture->pixmap();
            picture->setPixmap(
                shown.scaled(shown.size() * factor, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    window.setFixedSize(design * factor);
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
    fitOntoScreen(*m_window);
    m_displayed = false;
    connect(m_window, &FormWindow::closedByUser, this, &Form::unload);
    onLoad();
}

void Form::show() {
    load();
    if (!m_window) {
        return;
    }
    if (!m_displayed) {
        // Centred at its first display, and wholly inside the screen's available area, room for
        // the window manager's frame included (a window's position is its frame's).
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            QRect frame(QPoint(), m_window->size());
            frame.moveCenter(room.center());
            const QSize whole = m_window->size().grownBy(FrameRoom);
            frame.moveLeft(std::clamp(frame.left(), room.left(),
                                      std::max(room.left(), room.right() + 1 - whole.width())));
            frame.moveTop(std::clamp(frame.top(), room.top(),
                                     std::max(room.top(), room.bottom() + 1 - whole.height())));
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
