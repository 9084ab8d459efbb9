/*
 * Shows a plain caption in its design font, or in the narrow face where a line is too wide. A new
 * caption, font or border each ends in fitCaption(); colours go through the palette.
 */
#include "platform/toolkit/label.h"

#include "platform/toolkit/design.h"

#include <QFontMetrics>

namespace vardelin {

Label::Label(const QString& name, QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    // Otherwise QLabel would render text that looks like HTML.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void Label::setCaption(const QString& caption) {
    // The caption is kept as given, CR LF included; only the shown copy is changed.
    m_caption = caption;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    fitCaption();
}

void Label::setDesignFont(const QFont& font) {
    m_designFont = font;
    fitCaption();
}

void Label::fitCaption() {
    // Starting from the design font, not the current one, lets a shorter caption return to the
    // wide face.
    QFont chosen = m_designFont;
    const int room = contentsRect().width();
    if (QFontMetrics(chosen)
            .boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, text())
            .width() > room) {
        chosen.setFamily(narrowFamily(chosen.family()));
    }
    if (chosen != font()) {
        setFont(chosen);
    }
}

void Label::setForeColor(ColorRef color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(color));
    setPalette(colours);
}

ColorRef Label::foreColor() const {
    return toColorRef(palette().color(QPalette::WindowText));
}

void Label::setBackColor(ColorRef color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(color));
    setPalette(colours);
}

void Label::setSingleBorder() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The border takes a pixel from each side of the room.
    fitCaption();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace vardelin
