// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/commandbutton.h"

#include "gui/toolkit/pictures.h"

#include <QKeyEvent>
#include <QStyleOptionToolButton>

namespace vardelin {

// A tool button that also reacts to Enter and tells the style to draw the focus mark whenever it
// has the focus.
CommandButton::CommandButton(const QString& name, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(name);
    // Focus by mouse click as well as by Tab; a QToolButton takes it by Tab only.
    setFocusPolicy(Qt::StrongFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void CommandButton::setPicture(const QString& resource, int size) {
    setIcon(picture(resource));
    setIconSize(QSize(size, size));
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // Holding Enter down clicks once: the repeats go on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void CommandButton::initStyleOption(QStyleOptionToolButton* option) const {
    // Comes first because it fills in the whole option, including the state that is extended
    // below.
    QToolButton::initStyleOption(option);
    // The style draws the mark only after a focus change by keyboard.
    if (hasFocus()) {
        option->state |= QStyle::State_KeyboardFocusChange;
    }
}

} // namespace vardelin
