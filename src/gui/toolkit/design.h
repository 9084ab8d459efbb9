// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/colorref.h"

#include <QColor>
#include <QFont>
#include <QPalette>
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
// which has Arial's metrics; any other family stays itself. On Windows "MS Sans Serif" becomes
// "Microsoft Sans Serif" and Arial stays. Each system's map is its own (gui/program/linuxfonts.cpp,
// gui/program/windowsfonts.cpp).
QString freeFamily(const QString& designFamily);
QFont designFont(const QString& family, double pointSize, bool bold);
// The narrow face of a free family, used where a caption would not fit otherwise: the installed
// face with the family's widths times 0.82, as Arial Narrow has Arial's (Liberation Sans Narrow,
// or where a release lacks it Nimbus Sans Narrow), chosen by its widths, not by its name. The
// family itself where no face has them. Given a font, the faces are measured in its style and size,
// which loads the narrow face that the caption is then drawn in and no other.
QString narrowFamily(const QFont& like);
QString narrowFamily(const QString& family);
inline QFont sansSerif(double pointSize, bool bold = false) {
    return designFont(QStringLiteral("MS Sans Serif"), pointSize, bold);
}

// Makes the windows' face (Liberation Sans 8.25) the application's font before any window is
// built, so that no control sets up Qt's default face first only to take its window's font. What
// the program shows outside its windows (message boxes, dialogs, menus, tool tips) keeps the
// font the desktop gave it, unless that is a typewriter face: then the design's face at that size.
void useDesignFaceForApplication();

// The contrast ratio of two colours as the accessibility guidelines define it, from 1 to 21.
double contrastRatio(const QColor& first, const QColor& second);
// Text that is to be read needs at least this ratio to its background.
inline constexpr double ReadableContrast = 4.5;
// A dark palette: its window text is lighter than its window.
bool isDark(const QPalette& palette);
// The colour that a control takes from the desktop where its design fixes the other colour of
// the pair (text or background) to `fixed`. The design was made for a light desktop: there the
// desktop's colour stands as designed. Under a dark palette a desktop colour that would not read
// against the fixed one gives way to black or white, whichever reads better.
QColor partnerColour(const QColor& fixed, const QColor& desktop, const QPalette& palette);

} // namespace vardelin
