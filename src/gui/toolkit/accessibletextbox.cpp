// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/accessibletextbox.h"

#include "gui/toolkit/textbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace vardelin {

namespace {

// Presents a TextBox to assistive technology as editable text. Qt asks the installed factory for
// an interface to an object, and the factory makes one of these for a text box. The object keeps
// no text, cursor or selection of its own: each query reads the box at that moment and each change
// goes back through the box. Offsets count QString positions, and the end of a range is exclusive.
class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(TextBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {
        // Signals are given by their signature as text; the base class uses them to tell which
        // connected objects this box controls.
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The result is a void pointer, so the cast to the wanted base must happen here: each
        // interface is a separate base class with its own address inside the object.
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        // Only a filled box answers with its text as the value; an empty one, and every other kind
        // of text, is left to the base class.
        if (kind == QAccessible::Value && !box()->text().isEmpty()) {
            return box()->text();
        }
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            box()->setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Set even for a read-only box; readOnly alone follows the box's present mode.
        state.editable = true;
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        Q_UNUSED(offset)
        // A box has no attributes of its own: one run over the whole text.
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    int characterCount() const override { return int(box()->text().size()); }
    QString text(int startOffset, int endOffset) const override {
        // From 3 to 2 the length would be -1, which mid() takes as "up to the end", so a reversed
        // range is answered here.
        if (startOffset > endOffset) {
            return {};
        }
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    // -2 stands for the cursor's position, as in Qt's own interfaces.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        // The base class finds the boundaries from this class's text() and characterCount(); the
        // special offset is replaced beforehand.
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, startOffset,
                                                      endOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Another index, or a box with nothing selected, leaves both offsets at 0.
        if (index == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        // The box has a single selection, number 0, so adding one replaces what was selected.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0) {
            box()->deselect();
        }
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) {
            // The box wants a start and a length: 2 to 5 becomes start 2, length 3.
            box()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    // The character's cell on the screen, measured from the cursor, which knows how far the
    // text is scrolled.
    QRect characterRect(int offset) const override {
        const QString shown = box()->text();
        // The offset just behind the last character is a valid cursor position but has no cell, so
        // it gives an empty rectangle.
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(box()->font());
        const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The distance from the cursor is the difference of two text widths. With characters 8
        // pixels wide, the cursor at position 5 and x = 42, offset 2 lies at 42 + 16 - 40 = 18.
        const int left = cursor.left() + metrics.horizontalAdvance(shown.left(offset)) -
                         metrics.horizontalAdvance(shown.left(box()->cursorPosition()));
        const QRect cell(left, cursor.top(), metrics.horizontalAdvance(shown.at(offset)),
                         cursor.height());
        // Up to here the cell is in the box's own coordinates; callers expect screen coordinates.
        return cell.translated(box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // The box scrolls to keep its cursor visible. Visiting the end first and the start last
        // lets the start win when the range is wider than the box; the cursor stays at the start.
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override {
        // Like the two edits below, it changes a copy and sets the whole text anew: "12345"
        // without 1 to 3 becomes "145".
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The cast holds because the constructor accepts nothing but a TextBox.
    TextBox* box() const { return static_cast<TextBox*>(widget()); }
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Decides by the object's type, not by the class name passed in, so classes derived from TextBox
// are served too. A null result leaves the object to Qt's other factories.
QAccessibleInterface* accessibleTextBox(const QString& className, QObject* object) {
    Q_UNUSED(className)
    if (auto* box = qobject_cast<TextBox*>(object)) {
        return new AccessibleTextBox(box);
    }
    return nullptr;
}

} // namespace

void installTextBoxAccessibility() {
    // The static is initialised on the first call only, so calling this again does not install the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleTextBox);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace vardelin
