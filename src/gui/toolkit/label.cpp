// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/label.h"

#include "gui/toolkit/design.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>

namespace vardelin {

Label::Label(const QString& name, QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(true); // a caption too wide for one line goes on at the next word, as it always did
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    applyColours();
}

void Label::setCaption(const QString& caption) {
    if (caption == m_caption) {
        return;
    }
    m_caption = caption;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    fitWhenShown();
    emit captionChanged();
}

void Label::setDesignFont(const QFont& font) {
    m_designFont = font;
    setFont(font); // what the label shows until the fit, which may not change it
    fitWhenShown();
}

void Label::fitWhenShown() {
    if (isVisible()) {
        fitCaption();
    } else {
        m_fitDue = true;
    }
}

void Label::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (m_fitDue) {
        fitCaption();
    }
}

// One line whose advance leaves a pixel to spare fits without a layout of the text: the laid-out
// width is that advance rounded up, and wrapping never starts on a line that fits.
bool Label::fitsDesignFontAtAGlance(QSize room) const {
    const QString& shown = text();
    if (shown.contains(QLatin1Char('\n'))) {
        return false;
    }
    const QFontMetricsF metrics(m_designFont);
    return std::ceil(oneLineWidth(metrics, shown)) + 1 <= room.width() &&
           std::ceil(metrics.height()) + 1 <= room.height();
}

// A figure (digits, comma, point, signs, the exponent's E) is at most as wide as the sum of its
// characters' advances, which are read without shaping the text: the design faces kern none of
// these characters apart. Any other text is shaped to be measured.
qreal Label::oneLineWidth(const QFontMetricsF& metrics, const QString& text) {
    qreal sum = 0;
    for (const QChar character : text) {
        if (!isFigureCharacter(character)) {
            return metrics.horizontalAdvance(text);
        }
        sum += metrics.horizontalAdvance(character);
    }
    return sum;
}

bool Label::isFigureCharacter(QChar character) {
    return (character >= u'0' && character <= u'9') || QStringView(u",.-+E").contains(character);
}

void Label::fitCaption() {
    // The design font where the caption fits; else the narrow face; else that face smaller,
    // down to a size that still reads. Results and names vary, so this runs for every caption.
    m_fitDue = false;
    constexpr double SmallestReadable = 6.0;
    const QSize room = contentsRect().size();
    if (fitsDesignFontAtAGlance(room)) {
        if (m_designFont != font()) {
            setFont(m_designFont);
        }
        return;
    }
    const auto fits = [this, room](const QFont& candidate) {
        const QRect needed = QFontMetrics(candidate).boundingRect(
            QRect(0, 0, room.width(), 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    QFont chosen = m_designFont;
    if (!fits(chosen)) {
        chosen.setFamily(narrowFamily(chosen.family()));
        while (!fits(chosen) && chosen.pointSizeF() - 0.25 >= SmallestReadable) {
            chosen.setPointSizeF(chosen.pointSizeF() - 0.25);
        }
    }
    if (chosen != font()) {
        setFont(chosen);
    }
}

void Label::setForeColor(ColorRef color) {
    const QColor wanted = toQColor(color);
    if (m_foreColor == wanted) {
        return; // applied already; a new desktop palette is applied as it comes (changeEvent)
    }
    m_foreColor = wanted;
    applyColours();
}

void Label::setDesktopForeColor(QPalette::ColorRole role) {
    m_foreColor.reset();
    m_desktopFore = role;
    applyColours();
}

ColorRef Label::foreColor() const {
    return toColorRef(palette().color(QPalette::WindowText));
}

void Label::setBackColor(ColorRef color) {
    m_backColor = toQColor(color);
    applyColours();
}

void Label::applyColours() {
    const QPalette desktop =
        parentWidget() ? parentWidget()->palette() : QGuiApplication::palette();
    QColor fore = m_foreColor.value_or(desktop.color(m_desktopFore));
    // The form's own surface: a palette whose button face differs from the window's shows one
    // surface, not a block behind every caption.
    const QPalette::ColorRole surface =
        parentWidget() ? parentWidget()->backgroundRole() : QPalette::Window;
    QColor back = m_backColor.value_or(desktop.color(surface));
    if (m_foreColor && !m_backColor) {
        back = partnerColour(fore, back, desktop);
    } else if (m_backColor && !m_foreColor) {
        fore = partnerColour(back, fore, desktop);
    }
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, fore);
    colours.setColor(QPalette::Window, back);
    if (colours == palette() && colours.resolveMask() == palette().resolveMask()) {
        return; // these colours already: nothing to repaint
    }
    m_applyingColours = true;
    setPalette(colours);
    m_applyingColours = false;
}

void Label::changeEvent(QEvent* event) {
    // A new desktop palette reaches the label through its window.
    if (event->type() == QEvent::PaletteChange && !m_applyingColours) {
        applyColours();
    }
    QLabel::changeEvent(event);
}

void Label::setSingleBorder() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    fitWhenShown();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace vardelin
