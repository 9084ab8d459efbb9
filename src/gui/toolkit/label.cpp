// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/label.h"

#include "gui/toolkit/design.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QStyle>

#include <algorithm>
#include <array>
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
// width is that advance rounded up, wrapping never starts on a line that fits, and the laid-out
// height is the line height rounded up.
bool Label::fitsDesignFontAtAGlance(QSize room) const {
    const QString& shown = text();
    if (shown.contains(QLatin1Char('\n'))) {
        return false;
    }
    const QFontMetricsF metrics(m_designFont);
    const qreal lineHeight = metrics.height();
    return std::ceil(oneLineWidth(metrics, lineHeight, shown)) + 1 <= room.width() &&
           std::ceil(lineHeight) <= room.height();
}

namespace {

constexpr QStringView FigureCharacters = u"+,-.0123456789E";

// A face as the fit measures it: the font and the line height, which stands for the screen's
// resolution that the measures are taken at.
struct MeasuredFace {
    QFont font;
    qreal lineHeight;
    bool operator==(const MeasuredFace&) const = default;
};

size_t qHash(const MeasuredFace& face, size_t seed = 0) {
    return qHashMulti(seed, face.font, face.lineHeight);
}

// The advance of each figure character in a face, read once: figures are measured at every
// evaluation, in a handful of faces.
struct FigureAdvances {
    FigureAdvances() { advances.fill(-1); }
    std::array<qreal, FigureCharacters.size()> advances;
};

std::array<qreal, FigureCharacters.size()>& figureAdvances(const QFont& font, qreal lineHeight) {
    static QHash<MeasuredFace, FigureAdvances> known;
    return known[MeasuredFace{font, lineHeight}].advances;
}

} // namespace

// A figure (digits, comma, point, signs, the exponent's E) is at most as wide as the sum of its
// characters' advances, which are read without shaping the text: the design faces kern none of
// these characters apart. Any other text is shaped to be measured.
qreal Label::oneLineWidth(const QFontMetricsF& metrics, qreal lineHeight,
                          const QString& text) const {
    if (!std::all_of(text.begin(), text.end(), isFigureCharacter)) {
        return metrics.horizontalAdvance(text);
    }
    std::array<qreal, FigureCharacters.size()>& advances = figureAdvances(m_designFont, lineHeight);
    qreal sum = 0;
    for (const QChar character : text) {
        qreal& advance = advances.at(static_cast<std::size_t>(FigureCharacters.indexOf(character)));
        if (advance < 0) {
            advance = metrics.horizontalAdvance(character);
        }
        sum += advance;
    }
    return sum;
}

bool Label::isFigureCharacter(QChar character) {
    return (character >= u'0' && character <= u'9') || FigureCharacters.contains(character);
}

// A framed label's text keeps half an "x" of the design font from the frame on the sides it is
// aligned to, as QLabel sets the text of a framed label off. QLabel itself would take that "x"
// from the font shown, which the fit changes, and from the room that the fit measured; here the
// indent is set, and the fit measures the room the text is drawn in. The indent is as much of
// that as leaves the design font room; where none does, the text goes up to the frame and is
// fitted to the whole room.
void Label::fitCaption() {
    m_fitDue = false;
    if (frameWidth() == 0) {
        const QFont chosen = fittingFont(contentsRect().size());
        if (chosen != font()) {
            setFont(chosen);
        }
        return;
    }
    const int half = QFontMetrics(m_designFont).horizontalAdvance(QLatin1Char('x')) / 2;
    int inset = half;
    if (QStyle::visualAlignment(layoutDirection(), alignment()) &
        (Qt::AlignLeft | Qt::AlignRight)) {
        while (inset >= 0 && !designFontFits(indentedRoom(inset))) {
            --inset;
        }
    } else {
        // Centred across, the text is indented at the top only: the height it takes in the design
        // font says how much of the indent there is room for.
        const int taken = designFontHeight(contentsRect().width());
        inset = taken < 0 ? -1 : std::min(half, contentsRect().height() - taken);
    }
    QFont chosen = m_designFont;
    if (inset < 0) {
        inset = 0;
        chosen = fittingFont(indentedRoom(inset));
    }
    if (indent() != inset) {
        setIndent(inset);
    }
    if (chosen != font()) {
        setFont(chosen);
    }
}

// The room inside the frame less an indent on the sides the text is aligned to, as QLabel lays
// the text out.
QSize Label::indentedRoom(int inset) const {
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    return contentsRect()
        .adjusted(aligned & Qt::AlignLeft ? inset : 0, aligned & Qt::AlignTop ? inset : 0,
                  aligned & Qt::AlignRight ? -inset : 0, aligned & Qt::AlignBottom ? -inset : 0)
        .size();
}

// The height the caption takes in the design font at this width, or -1 where it is wider; a
// figure that is not seen to fit across at a glance is taken not to (see designFontFits).
int Label::designFontHeight(int width) const {
    const QString& shown = text();
    const QFontMetricsF metrics(m_designFont);
    const qreal lineHeight = metrics.height();
    if (!shown.contains(QLatin1Char('\n')) &&
        std::ceil(oneLineWidth(metrics, lineHeight, shown)) + 1 <= width) {
        return int(std::ceil(lineHeight));
    }
    if (std::all_of(shown.begin(), shown.end(), isFigureCharacter)) {
        return -1;
    }
    const QRect needed = QFontMetrics(m_designFont)
                             .boundingRect(QRect(0, 0, width, 1 << 20),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
    return needed.width() <= width ? needed.height() : -1;
}

// Figures are not laid out to be measured (see oneLineWidth): one that is not seen to fit at a
// glance is taken not to.
bool Label::designFontFits(QSize room) const {
    if (fitsDesignFontAtAGlance(room)) {
        return true;
    }
    const QString& shown = text();
    return !std::all_of(shown.begin(), shown.end(), isFigureCharacter) &&
           fitsIn(m_designFont, room);
}

bool Label::fitsIn(const QFont& candidate, QSize room) const {
    const QRect needed = QFontMetrics(candidate).boundingRect(
        QRect(0, 0, room.width(), 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

namespace {

// What a fit depends on: the text, the design font, the room, and the line height, which stands
// for the screen's resolution that the measures are taken at.
struct FitQuestion {
    QString text;
    QFont designFont;
    QSize room;
    qreal lineHeight;
    bool operator==(const FitQuestion&) const = default;
};

size_t qHash(const FitQuestion& question, size_t seed = 0) {
    return qHashMulti(seed, question.text, question.designFont, question.room.width(),
                      question.room.height(), question.lineHeight);
}

} // namespace

QFont Label::fittingFont(QSize room) const {
    // A figure is measured without shaping it, and results change with every evaluation: those
    // are not worth keeping. Captions repeat (the result rows' separators are one text in one
    // room), and their fit is worked out once in a process.
    const QString& shown = text();
    const bool figure = std::all_of(shown.begin(), shown.end(), isFigureCharacter);
    if (figure) {
        return fitFont(room);
    }
    static QHash<FitQuestion, QFont> answers;
    FitQuestion question{shown, m_designFont, room, QFontMetricsF(m_designFont).height()};
    if (const auto found = answers.constFind(question); found != answers.constEnd()) {
        return found.value();
    }
    // Vehicle names and verdicts are captions too; a long session keeps only the latest.
    constexpr qsizetype MostKept = 256;
    if (answers.size() >= MostKept) {
        answers.clear();
    }
    const QFont chosen = fitFont(room);
    answers.insert(std::move(question), chosen);
    return chosen;
}

QFont Label::fitFont(QSize room) const {
    // The design font where the caption fits; else the narrow face; else that face smaller,
    // down to a size that still reads.
    constexpr double SmallestReadable = 6.0;
    if (fitsDesignFontAtAGlance(room)) {
        return m_designFont;
    }
    const auto fits = [this, room](const QFont& candidate) { return fitsIn(candidate, room); };
    QFont chosen = m_designFont;
    if (!fits(chosen)) {
        chosen.setFamily(narrowFamily(chosen));
        while (!fits(chosen) && chosen.pointSizeF() - 0.25 >= SmallestReadable) {
            chosen.setPointSizeF(chosen.pointSizeF() - 0.25);
        }
    }
    return chosen;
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
    // Colours that the label would inherit anyway in each state it is shown in (its window
    // active or not) are not set: a new desktop palette reaches it all the same (changeEvent).
    if (!testAttribute(Qt::WA_SetPalette) && inheritsColours(fore, back)) {
        return;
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

bool Label::inheritsColours(const QColor& fore, const QColor& back) const {
    const QPalette& inherited = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (inherited.color(group, QPalette::WindowText) != fore ||
            inherited.color(group, QPalette::Window) != back) {
            return false;
        }
    }
    return true;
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

void Label::setCentred() {
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fitWhenShown(); // no indent at the sides now
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace vardelin
