// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/colorref.h"

#include <QClipboard>
#include <QLineEdit>
#include <array>
#include <optional>

namespace vardelin {

// The character code a text box reports for Enter and Return (a carriage return).
inline constexpr int EnterKeyCode = 13;

// A single-line text box. Every key that gives a character is reported with its code
// (EnterKeyCode for Enter) before the box handles it as usual; a double-click is reported after the
// box's own handling. Like the desktop's single-line box it never holds a line break: a paste keeps
// the text up to the first one. It has no length limit.
//
// A chord with Alt, Ctrl or Meta types nothing and is no key press of the box: it is a command
// (of the box, such as Ctrl+A, or of the window), never a character.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(const QString& name, QWidget* parent);
    // A background fixed by the design; the text keeps the desktop's colour where that reads on
    // it (see partnerColour).
    void setBackColor(ColorRef color);

signals:
    void keyPressed(int characterCode);
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void pasteFirstLine(QClipboard::Mode mode);
    void applyColours();
    QColor outlineColour();
    std::optional<QColor> m_backColor;
    std::array<QRgb, 3> m_outlineFrom{};
    QColor m_outline;
    bool m_applyingColours = false;
};

} // namespace vardelin
