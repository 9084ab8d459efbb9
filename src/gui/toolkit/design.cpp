// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/design.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QWidget>
#include <QtEndian>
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

namespace {

// The letters, figures and signs of the captions, to measure a face's widths by.
const QString& probeText() {
    static const QString text = QStringLiteral(
        "0123456789,-%€ abcdefghijklmnopqrstuvwxyzäöüß ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
    return text;
}

// The probe text's width in ems from the face's own tables (hhea, hmtx): the advances it was
// designed with, as Qt measures them unhinted, without loading a glyph. 0 where the face has no
// such tables (a Type 1 face) or lacks one of the characters.
double tableWidth(const QRawFont& face) {
    const QByteArray header = face.fontTable("hhea");
    const QByteArray advances = face.fontTable("hmtx");
    constexpr qsizetype MetricsCountAt = 34;
    if (header.size() < MetricsCountAt + 2 || face.unitsPerEm() <= 0) {
        return 0;
    }
    const qsizetype metrics = qFromBigEndian<quint16>(header.constData() + MetricsCountAt);
    if (metrics == 0 || advances.size() < metrics * 4) {
        return 0;
    }
    double sum = 0;
    for (const quint32 glyph : face.glyphIndexesForString(probeText())) {
        if (glyph == 0) {
            return 0;
        }
        // Glyphs beyond the last metric share its advance.
        const qsizetype at = std::min<qsizetype>(glyph, metrics - 1) * 4;
        sum += qFromBigEndian<quint16>(advances.constData() + at);
    }
    return sum / face.unitsPerEm();
}

// The same width laid out at a large size without hinting, for a face without those tables.
double laidOutWidth(QFont font) {
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(probeText()) / 200;
}

// The probe text's width in ems in `family`, in the style and size of `like`, so that the face
// loaded is the one the caption is then drawn in; 0 where the family is not installed (the face
// found for it is a stand-in).
double probeWidth(const QFont& like, const QString& family) {
    QFont font(like);
    font.setFamily(family);
    const QRawFont face = QRawFont::fromFont(font);
    if (!face.isValid() || face.familyName().compare(family, Qt::CaseInsensitive) != 0) {
        return 0;
    }
    const double fromTables = tableWidth(face);
    return fromTables > 0 ? fromTables : laidOutWidth(font);
}

// A narrow face of the design has the widths of the design's face times this, as Arial Narrow has
// Arial's: Liberation Sans Narrow, or where a release lacks it Nimbus Sans Narrow, whose widths
// are Helvetica Narrow's (Helvetica and Arial have the same widths).
constexpr double NarrowWidths = 0.82;
constexpr double NarrowTolerance = 0.015;

// The installed face, other than the family itself, whose widths come nearest to the narrow
// face's, within the tolerance; the family's own narrow face first. Empty where none has them.
QString findNarrowFamily(const QFont& like) {
    const QString family = like.family();
    const double regular = probeWidth(like, family);
    if (regular <= 0) {
        return {};
    }
    const auto distance = [&like, regular](const QString& candidate) {
        const double width = probeWidth(like, candidate);
        return width > 0 ? std::abs(width / regular - NarrowWidths) : NarrowTolerance + 1;
    };
    // Looked up in the font database alone: an alias lookup would ask fontconfig.
    const QString own = family + QStringLiteral(" Narrow");
    if (QFontDatabase::isSmoothlyScalable(own) && distance(own) <= NarrowTolerance) {
        return own;
    }
    QString best;
    double nearest = NarrowTolerance;
    for (const QString& candidate : QFontDatabase::families(QFontDatabase::Latin)) {
        if (candidate.compare(family, Qt::CaseInsensitive) == 0 ||
            QFontDatabase::isFixedPitch(candidate) || QFontDatabase::isPrivateFamily(candidate) ||
            !QFontDatabase::isSmoothlyScalable(candidate)) {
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

QString narrowFamily(const QFont& like) {
    // Looked for once per family: a scan of every installed face is only needed where the
    // family's own narrow face is missing.
    static QHash<QString, QString> found;
    const QString family = like.family();
    if (const auto known = found.constFind(family); known != found.constEnd()) {
        return known.value();
    }
    const QString narrow = findNarrowFamily(like);
    return found.insert(family, narrow.isEmpty() ? family : narrow).value();
}

QString narrowFamily(const QString& family) {
    return narrowFamily(QFont(family));
}

QFont designFont(const QString& family, double pointSize, bool bold) {
    QFont font(freeFamily(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

namespace {

// What the program shows outside its windows; setting the application's font drops the desktop's
// fonts for single classes too.
constexpr std::array KeptClasses = {"QDialog",     "QMessageBox", "QMessageBoxLabel",
                                    "QPushButton", "QMenu",       "QTipLabel"};

// A desktop without a sans face of its own (a system with only the program's fonts, where
// fontconfig's sans-serif is Liberation Mono) would set those in a typewriter face: there they
// take the design's face at the desktop's size. Which face the desktop's font comes to is only
// known once it is loaded, and the program's own windows never draw it; so it is looked at when
// the first message box, dialog, menu or tool tip is being polished, once, and every widget of
// those classes built so far takes the face then.
class DesktopFaceCheck : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && isKept(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            replaceTypewriterFaces();
            deleteLater();
        }
        return false;
    }

private:
    static bool isKept(const QObject* object) {
        return std::any_of(KeptClasses.begin(), KeptClasses.end(),
                           [object](const char* name) { return object->inherits(name); });
    }

    static void replaceTypewriterFaces() {
        for (const char* name : KeptClasses) {
            QFont font = QApplication::font(name);
            if (QFontInfo(font).fixedPitch()) {
                font.setFamily(freeFamily(QStringLiteral("MS Sans Serif")));
                QApplication::setFont(font, name); // also sent to those built already
            }
        }
    }
};

} // namespace

void useDesignFaceForApplication() {
    std::array<QFont, KeptClasses.size()> desktop;
    for (std::size_t at = 0; at < KeptClasses.size(); ++at) {
        desktop[at] = QApplication::font(KeptClasses[at]);
    }
    QApplication::setFont(sansSerif(8.25));
    for (std::size_t at = 0; at < KeptClasses.size(); ++at) {
        QApplication::setFont(desktop[at], KeptClasses[at]);
    }
    auto* application = QCoreApplication::instance();
    application->installEventFilter(new DesktopFaceCheck(application));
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
