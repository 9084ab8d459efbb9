// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/textbox.h"

#include "gui/toolkit/design.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <limits>

namespace vardelin {

// Extends a line edit with key and double-click signals and a background colour of its own.
// Pasting by shortcut, context menu or middle button ends in pasteFirstLine, which inserts the
// text up to the first line break; drops are refused. Colour changes and new desktop palettes both
// go through applyColours, guarded by a flag against its own palette change.
TextBox::TextBox(const QString& name, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(name);
    setAcceptDrops(false);
    // The desktop's boxes take as much as a user can paste; Qt's default stops at 32 767.
    setMaxLength(std::numeric_limits<int>::max());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Tested before the chords below, since Ctrl+V is one too and would reach the line edit's own
    // paste.
    if (event->matches(QKeySequence::Paste)) {
        pasteFirstLine(QClipboard::Clipboard);
        return;
    }
    constexpr Qt::KeyboardModifiers Chord =
        Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (event->modifiers() & Chord) {
        // The box still does its own commands by key and modifiers, but gets no text to insert.
        QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&command);
        // The line edit judged the copy, so its verdict is carried back; an ignored key can then
        // go on to the parent.
        event->setAccepted(command.isAccepted());
        return;
    }
    // The signal goes out before the line edit handles the key, so a handler still finds the old
    // text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit keyPressed(EnterKeyCode);
    } else if (!event->text().isEmpty()) {
        emit keyPressed(event->text().at(0).unicode());
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteFirstLine(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste")) {
            // Drops Qt's own paste connection; otherwise one click would paste twice.
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this] { pasteFirstLine(QClipboard::Clipboard); });
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

void TextBox::pasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    QString text = QGuiApplication::clipboard()->text(mode);
    // "12\r\n34" gives "12"; text without a break is inserted whole, replacing any selection.
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineBreak >= 0) {
        text.truncate(lineBreak);
    }
    insert(text);
}

void TextBox::setBackColor(ColorRef color) {
    m_backColor = toQColor(color);
    applyColours();
}

void TextBox::applyColours() {
    // With no colour set, the palette stays inherited.
    if (!m_backColor) {
        return;
    }
    const QPalette desktop =
        parentWidget() ? parentWidget()->palette() : QGuiApplication::palette();
    QPalette colours = palette();
    colours.setColor(QPalette::Base, *m_backColor);
    colours.setColor(QPalette::Text,
                     partnerColour(*m_backColor, desktop.color(QPalette::Text), desktop));
    // setPalette calls changeEvent before it returns; without the flag, that would call back here.
    m_applyingColours = true;
    setPalette(colours);
    m_applyingColours = false;
}

void TextBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !m_applyingColours) {
        applyColours();
    }
    QLineEdit::changeEvent(event);
}

} // namespace vardelin
