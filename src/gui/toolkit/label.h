// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/colorref.h"

#include <QFontMetricsF>
#include <QLabel>
#include <optional>

namespace vardelin {

// A label of the forms: always plain text (vehicle names are user input), a caption in which
// CR LF breaks the line, a text colour as a colour reference, and a double-click event. A screen
// reader reads the caption as the label's name, exactly as it is shown.
//
// Colours: the desktop's button text on the surface of the form (its background role) unless the
// design fixes one of them. A
// label whose design fixes one colour of the pair takes the other from the desktop where it reads
// against the fixed one, as on the light desktop it was designed for; under a dark palette it
// takes black or white instead (see partnerColour).
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString& name, QWidget* parent);

    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }
    const QFont& designFont() const { return m_designFont; }
    void setForeColor(ColorRef color);
    ColorRef foreColor() const;
    // The text colour from the desktop's role, not fixed (the desktop's window text, say).
    void setDesktopForeColor(QPalette::ColorRole role);
    void setBackColor(ColorRef color);
    void setSingleBorder();
    // Centred across and at the top, as the desktop draws a centred label.
    void setCentred();
    // The font of the design. A caption too large for it is shown in the narrow face of the same
    // family (the free fonts run wider than the desktop's bitmap fonts), made smaller if need be.
    // The fit is made when the label is on screen: at once then, else when it is shown, so that
    // a window being built lays each caption out once.
    void setDesignFont(const QFont& font);
    // The characters of a figure, whose width the fit adds up rather than measures.
    static bool isFigureCharacter(QChar character);
    // The label's own visibility flag, whether or not its window is on screen.
    bool isShown() const { return !isHidden(); }

signals:
    void doubleClicked();
    void captionChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWhenShown();
    void fitCaption();
    QFont fittingFont(QSize room) const;
    QFont fitFont(QSize room) const;
    bool fitsDesignFontAtAGlance(QSize room) const;
    bool designFontFits(QSize room) const;
    int designFontHeight(int width) const;
    QSize indentedRoom(int inset) const;
    bool fitsIn(const QFont& candidate, QSize room) const;
    qreal oneLineWidth(const QFontMetricsF& metrics, qreal lineHeight, const QString& text) const;
    void applyColours();
    bool inheritsColours(const QColor& fore, const QColor& back) const;
    QString m_caption;
    QFont m_designFont;
    bool m_fitDue = false;
    std::optional<QColor> m_foreColor;
    std::optional<QColor> m_backColor;
    QPalette::ColorRole m_desktopFore = QPalette::ButtonText;
    bool m_applyingColours = false;
};

} // namespace vardelin
