// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/picturebox.h"

#include "gui/toolkit/pictures.h"

#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>

namespace vardelin {

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QString& resource, QSize size) {
    setPixmap(picturePixmap(resource, size));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        emit doubleClicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    // A print or a recording of the window (which a print is made from) shows no focus.
    const QPaintEngine::Type engine = painter.paintEngine()->type();
    if (engine == QPaintEngine::Picture || engine == QPaintEngine::Pdf) {
        return;
    }
    // The style's mark is a tint of the highlight colour, too faint to see on most palettes: a
    // solid ring in the window's text colour, which every palette sets off from the window, in
    // the place of the frame, so that it never lies on the picture itself.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vardelin
