#include "windows/toolkit/design.h"

namespace vardelin {

QColor toQColor(ColorRef color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef toColorRef(const QColor& color) {
    return colorRef(color.red(), color.green(), color.blue());
}

QString narrowFamily(const QString& family) {
    return family.endsWith(QStringLiteral(" Narrow")) ? family : family + QStringLiteral(" Narrow");
}

QFont designFont(const QString& family, double pointSize, bool bold) {
    Q_UNUSED(family) // both design fonts map to the same free face
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace vardelin
