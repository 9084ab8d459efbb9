#pragma once

#include "core/platform/colorref.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

namespace vardelin {

// Design values of the forms, converted once here: twips to pixels, colour references to QColor,
// the desktop's design fonts to the free fonts installed with the program.
constexpr int twips(int value) {
    return (value + 7) / 15;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

QColor toQColor(ColorRef color);
ColorRef toColorRef(const QColor& color);

// The free family drawn for a design family: "MS Sans Serif" and "Arial" become Liberation Sans,
// which has Arial's metrics; any other family stays itself.
QString freeFamily(const QString& designFamily);
QFont designFont(const QString& family, double pointSize, bool bold);
// The narrow face of a free family, used where a caption would not fit otherwise.
QString narrowFamily(const QString& family);
inline QFont sansSerif(double pointSize, bool bold = false) {
    return designFont(QStringLiteral("MS Sans Serif"), pointSize, bold);
}

} // namespace vardelin
