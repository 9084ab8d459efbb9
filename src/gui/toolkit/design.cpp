// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/design.h"

#include <QApplication>
#include <algorithm>
#include <array>
#include <cmath>

namespace vardelin {

// Turns the design's colours and font names into Qt's, sets the application's font, and picks
// colours that stay readable under a dark palette. That choice rests on relative luminance, from
// which both the contrast ratio and the test for a dark palette are computed.
QColor toQColor(ColorRef color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef toColorRef(const QColor& color) {
    return colorRef(color.red(), color.green(), color.blue());
}

// A name that already ends in " Narrow" comes back unchanged, so applying this twice does no harm.
QString narrowFamily(const QString& family) {
    return family.endsWith(QStringLiteral(" Narrow")) ? family : family + QStringLiteral(" Narrow");
}

QString freeFamily(const QString& designFamily) {
#ifdef Q_OS_WIN
    // Windows has both design faces; the old bitmap face lives on as its TrueType successor,
    // which scales and prints.
    if (designFamily == QStringLiteral("MS Sans Serif")) {
        return QStringLiteral("Microsoft Sans Serif");
    }
#else
    // Both design faces become the free face with Arial's metrics.
    if (designFamily == QStringLiteral("MS Sans Serif") ||
        designFamily == QStringLiteral("Arial")) {
        return QStringLiteral("Liberation Sans");
    }
#endif
    return designFamily;
}

QFont designFont(const QString& family, double pointSize, bool bold) {
    QFont font(freeFamily(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void useDesignFaceForApplication() {
    // Setting the application's font drops the desktop's fonts for single classes too.
    static constexpr std::array Kept = {"QDialog",     "QMessageBox", "QMessageBoxLabel",
                                        "QPushButton", "QMenu",       "QTipLabel"};
    // Read before the application's font is set, since afterwards the desktop's fonts for these
    // classes would be lost.
    std::array<QFont, Kept.size()> desktop;
    for (std::size_t at = 0; at < Kept.size(); ++at) {
        desktop[at] = QApplication::font(Kept[at]);
    }
    QApplication::setFont(sansSerif(8.25));
    for (std::size_t at = 0; at < Kept.size(); ++at) {
        QApplication::setFont(desktop[at], Kept[at]);
    }
}

namespace {

// Undoes the sRGB gamma of each channel and weights the results; the weights add up to 1, so black
// gives 0 and white gives 1.
double relativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

// The order of the arguments does not matter. Black and white give (1 + 0.05) / (0 + 0.05) = 21,
// two equal colours give 1.
double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Equal luminances count as light.
bool isDark(const QPalette& palette) {
    return relativeLuminance(palette.color(QPalette::WindowText)) >
           relativeLuminance(palette.color(QPalette::Window));
}

QColor partnerColour(const QColor& fixed, const QColor& desktop, const QPalette& palette) {
    if (!isDark(palette) || contrastRatio(fixed, desktop) >= ReadableContrast) {
        return desktop;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // One of the two always reads: the ratios to black and to white multiply to 21, so the larger
    // is at least about 4.58, above ReadableContrast. For a fixed white with a light grey desktop
    // colour, black wins with 21 against 1.
    return contrastRatio(fixed, black) >= contrastRatio(fixed, white) ? black : white;
}

} // namespace vardelin
