/*
 * A framed picture that can take the focus and reports a double-click.
 */
#include "windows/toolkit/picturebox.h"

#include <QIcon>

namespace vardelin {

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    // A QLabel takes no focus by itself; this lets Tab and a click reach the picture.
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QString& resource, QSize size) {
    // Going through QIcon fits the picture to the size asked for.
    setPixmap(QIcon(resource).pixmap(size));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace vardelin
