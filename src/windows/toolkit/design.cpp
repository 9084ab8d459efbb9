/*
 * Converts colours and fonts between the design's terms and Qt's.
 */
#include "windows/toolkit/design.h"

namespace vardelin {

QColor toQColor(ColorRef color) {
    // Red is the lowest byte: 0x0000FF gives red, 0xFF0000 blue. Bits above the third byte are
    // ignored.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef toColorRef(const QColor& color) {
    // The alpha value is lost.
    return colorRef(color.red(), color.green(), color.blue());
}

QString narrowFamily(const QString& family) {
    // The check makes a second call harmless: no "Narrow Narrow".
    return family.endsWith(QStringLiteral(" Narrow")) ? family : family + QStringLiteral(" Narrow");
}

QString freeFamily(const QString& designFamily) {
    // Both design faces become the free face with Arial's metrics.
    if (designFamily == QStringLiteral("MS Sans Serif") ||
        designFamily == QStringLiteral("Arial")) {
        return QStringLiteral("Liberation Sans");
    }
    return designFamily;
}

QFont designFont(const QString& family, double pointSize, bool bold) {
    QFont font(freeFamily(family));
    // Steers Qt to another sans-serif face if the family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace vardelin
