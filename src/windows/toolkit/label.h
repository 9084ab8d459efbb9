#pragma once

#include "core/platform/colorref.h"

#include <QLabel>

namespace vardelin {

// A label of the forms: always plain text (vehicle names are user input), a caption in which
// CR LF breaks the line, a text colour as a colour reference, and a double-click event.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString& name, QWidget* parent);

    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }
    const QFont& designFont() const { return m_designFont; }
    void setForeColor(ColorRef color);
    ColorRef foreColor() const;
    void setBackColor(ColorRef color);
    void setSingleBorder();
    // The font of the design. A caption too large for it is shown in the narrow face of the same
    // family (the free fonts run wider than the desktop's bitmap fonts), made smaller if need be.
    // The fit is made when the label is on screen: at once then, else when it is shown, so that
    // a window being built lays each caption out once.
    void setDesignFont(const QFont& font);
    // The label's own visibility flag, whether or not its window is on screen.
    bool isShown() const { return !isHidden(); }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitWhenShown();
    void fitCaption();
    bool fitsDesignFontAtAGlance(QSize room) const;
    QString m_caption;
    QFont m_designFont;
    bool m_fitDue = false;
};

} // namespace vardelin
