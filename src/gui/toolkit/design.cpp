// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/design.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace vardelin {

QColor toQColor(ColorRef color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef toColorRef(const QColor& color) {
    return colorRef(color.red(), color.green(), color.blue());
}

namespace {

// The letters, figures and signs of the captions, to measure a face's widths by.
const QString& probeText() {
    static const QString text = QStringLiteral(
        "0123456789,-%€ abcdefghijklmnopqrstuvwxyzäöüß ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
    return text;
}

double probeWidth(const QString& family) {
    QFont font(family);
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(probeText());
}

// A narrow face of the design has the widths of the design's face times this, as Arial Narrow has
// Arial's: Liberation Sans Narrow, or where a release lacks it Nimbus Sans Narrow, whose widths
// are Helvetica Narrow's (Helvetica and Arial have the same widths).
constexpr double NarrowWidths = 0.82;
constexpr double NarrowTolerance = 0.015;

// The installed face, other than the family itself, whose widths come nearest to the narrow
// face's, within the tolerance; the family's own narrow face first. Empty where none has them.
QString findNarrowFamily(const QString& family) {
    const double regular = probeWidth(family);
    if (regular <= 0) {
        return {};
    }
    const auto distance = [regular](const QString& candidate) {
        return std::abs(probeWidth(candidate) / regular - NarrowWidths);
    };
    const auto installed = [](const QString& candidate) {
        return QFontInfo(QFont(candidate)).family().compare(candidate, Qt::CaseInsensitive) == 0;
    };
    const QString own = family + QStringLiteral(" Narrow");
    if (QFontDatabase::hasFamily(own) && installed(own) && distance(own) <= NarrowTolerance) {
        return own;
    }
    QString best;
    double nearest = NarrowTolerance;
    for (const QString& candidate : QFontDatabase::families(QFontDatabase::Latin)) {
        if (candidate.compare(family, Qt::CaseInsensitive) == 0 ||
            QFontDatabase::isFixedPitch(candidate) || QFontDatabase::isPrivateFamily(candidate) ||
            !QFontDatabase::isSmoothlyScalable(candidate) || !installed(candidate)) {
            continue;
        }
        if (const double off = distance(candidate); off <= nearest) {
            nearest = off;
            best = candidate;
        }
    }
    return best;
}

} // namespace

QString narrowFamily(const QString& family) {
    // Looked for once per family: a scan of every installed face is only needed where the
    // family's own narrow face is missing.
    static QHash<QString, QString> found;
    if (const auto known = found.constFind(family); known != found.constEnd()) {
        return known.value();
    }
    const QString narrow = findNarrowFamily(family);
    return found.insert(family, narrow.isEmpty() ? family : narrow).value();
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
    // A desktop without a sans face of its own (a system with only the program's fonts, where
    // fontconfig's sans-serif is Liberation Mono) would set them in a typewriter face: there they
    // take the design's face at the desktop's size.
    std::array<QFont, Kept.size()> desktop;
    for (std::size_t at = 0; at < Kept.size(); ++at) {
        desktop[at] = QApplication::font(Kept[at]);
        if (QFontInfo(desktop[at]).fixedPitch()) {
            desktop[at].setFamily(freeFamily(QStringLiteral("MS Sans Serif")));
        }
    }
    QApplication::setFont(sansSerif(8.25));
    for (std::size_t at = 0; at < Kept.size(); ++at) {
        QApplication::setFont(desktop[at], Kept[at]);
    }
}

namespace {

double relativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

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
    return contrastRatio(fixed, black) >= contrastRatio(fixed, white) ? black : white;
}

} // namespace vardelin
