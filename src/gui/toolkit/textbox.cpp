// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/textbox.h"

#include "gui/toolkit/accessibletextbox.h"
#include "gui/toolkit/design.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <array>
#include <limits>

namespace vardelin {

namespace {

// What the accessibility guidelines ask of the outline of a control against what lies around it.
constexpr double OutlineContrast = 3.0;

// The colour nearest to `start` on the way to the window's text colour (or to black or white,
// where even that does not stand out) that stands out from the window by OutlineContrast.
QColor standingOut(const QColor& start, const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    QColor towards = palette.color(QPalette::WindowText);
    if (contrastRatio(towards, window) < OutlineContrast) {
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        towards = contrastRatio(black, window) >= contrastRatio(white, window) ? black : white;
    }
    constexpr int Steps = 32;
    for (int step = 0; step < Steps; ++step) {
        const double part = double(step) / Steps;
        const QColor mixed =
            QColor::fromRgbF(float(start.redF() + (towards.redF() - start.redF()) * part),
                             float(start.greenF() + (towards.greenF() - start.greenF()) * part),
                             float(start.blueF() + (towards.blueF() - start.blueF()) * part));
        if (contrastRatio(mixed, window) >= OutlineContrast) {
            return mixed;
        }
    }
    return towards;
}

} // namespace

TextBox::TextBox(const QString& name, QWidget* parent)
    : QLineEdit(parent) {
    installTextBoxAccessibility();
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

// Fusion outlines a box in its window's colour made darker, which on a black window is black, and
// on the light one reaches 2:1; the box of the focus it outlines in the highlight colour, which
// on a dark window reaches less than 3:1. Over Fusion's outline, in its place, goes the same
// colour made to stand out from the window by 3:1: straight lines, and a pixel at each corner for
// Fusion's rounding. Other styles draw their own frames.
void TextBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFrame() || style()->name() != QLatin1String("fusion")) {
        return;
    }
    const QColor outline = outlineColour();
    const int right = width() - 1;
    const int bottom = height() - 1;
    QPainter painter(this);
    painter.fillRect(QRect(2, 0, width() - 4, 1), outline);
    painter.fillRect(QRect(2, bottom, width() - 4, 1), outline);
    painter.fillRect(QRect(0, 2, 1, height() - 4), outline);
    painter.fillRect(QRect(right, 2, 1, height() - 4), outline);
    for (const QPoint corner : {QPoint(1, 1), QPoint(right - 1, 1), QPoint(1, bottom - 1),
                                QPoint(right - 1, bottom - 1)}) {
        painter.fillRect(QRect(corner, QSize(1, 1)), outline);
    }
}

// Worked out again only when the colours it comes from change.
QColor TextBox::outlineColour() {
    const QPalette& colours = palette();
    const QColor fusions = hasFocus() ? colours.color(QPalette::Highlight)
                                      : colours.color(QPalette::Window).darker(140);
    const std::array<QRgb, 3> from = {fusions.rgba(), colours.color(QPalette::Window).rgba(),
                                      colours.color(QPalette::WindowText).rgba()};
    if (from != m_outlineFrom) {
        m_outlineFrom = from;
        m_outline = standingOut(fusions, colours);
    }
    return m_outline;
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
