#include "windows/toolkit/label.h"

#include "windows/toolkit/design.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>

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
    m_caption = caption;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    fitCaption();
    emit captionChanged();
}

void Label::setDesignFont(const QFont& font) {
    m_designFont = font;
    fitCaption();
}

void Label::fitCaption() {
    // The design font where the caption fits; else the narrow face; else that face smaller,
    // down to a size that still reads. Results and names vary, so this runs for every caption.
    constexpr double SmallestReadable = 6.0;
    const QSize room = contentsRect().size();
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
    m_foreColor = toQColor(color);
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
    QColor back = m_backColor.value_or(desktop.color(QPalette::Button));
    if (m_foreColor && !m_backColor) {
        back = partnerColour(fore, back, desktop);
    } else if (m_backColor && !m_foreColor) {
        fore = partnerColour(back, fore, desktop);
    }
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, fore);
    colours.setColor(QPalette::Window, back);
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
    fitCaption();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace vardelin
