// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' pictures on a screen of device pixel ratio 1: drawn from the pixels rendered at
// build time, pixel for pixel what the SVG files give, without loading the SVG library.
#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabewindow.h"
#include "gui/toolkit/pictures.h"
#include "gui/toolkit/renderedpictures.h"
#include "gui/vardelin/vardelinwindow.h"

#include <QFile>
#include <QtTest>
#include <cstdlib>

namespace {

// The Windows program's static Qt has no SVG library at all.
bool svgLibraryLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Svg");
}

// How far two pictures of one size differ: the mean difference of their channels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

QImage pixels(const QIcon& icon, QSize size, QIcon::Mode mode) {
    return icon.pixmap(size, 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    // First, before anything here draws an SVG file.
    void windowsShowTheirPicturesWithoutTheSvgLibrary();
    void samePixelsAsTheSvgFile_data();
    void samePixelsAsTheSvgFile();
    void otherSizesComeFromTheSvgFile();
    void otherSizesWithoutSvg_data();
    void otherSizesWithoutSvg();
};

void TestPictures::windowsShowTheirPicturesWithoutTheSvgLibrary() {
    QVERIFY(!svgLibraryLoaded());
    vardelin::FahrzeugtypeingabeWindow naming;
    vardelin::VardelinWindow comparison;
    for (QWidget* window : {static_cast<QWidget*>(&naming), static_cast<QWidget*>(&comparison)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!window->grab().isNull());
    }
    QVERIFY2(!svgLibraryLoaded(), "a picture is shown at a size not rendered at build time");
}

void TestPictures::samePixelsAsTheSvgFile_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QIcon::Mode>("mode");
#ifdef Q_OS_WIN
    QSKIP("the Windows program's Qt reads no SVG; the Linux build compares these pixels");
#endif
    for (const vardelin::RenderedPicture& picture : vardelin::renderedPictures()) {
        const QString resource = QString::fromUtf16(picture.resource);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            QTest::addRow("%s %dx%d %s", qPrintable(resource), picture.requested.width(),
                          picture.requested.height(), mode == QIcon::Normal ? "normal" : "disabled")
                << resource << picture.requested << mode;
        }
    }
}

void TestPictures::samePixelsAsTheSvgFile() {
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(QIcon::Mode, mode);
    const QIcon svg(resource);
    const QImage expected = pixels(svg, size, mode);
    QVERIFY(!expected.isNull());
    QCOMPARE(vardelin::picture(resource).actualSize(size), svg.actualSize(size));
    QCOMPARE(pixels(vardelin::picture(resource), size, mode), expected);
}

void TestPictures::otherSizesComeFromTheSvgFile() {
#ifdef Q_OS_WIN
    QSKIP("the Windows program's Qt reads no SVG (see otherSizesWithoutSvg)");
#endif
    // A sharper screen asks for twice the size.
    const QString resource = QStringLiteral(":/pictures/leasing.svg");
    const QImage expected = pixels(QIcon(resource), QSize(226, 114), QIcon::Normal);
    QVERIFY(!expected.isNull());
    QCOMPARE(pixels(vardelin::picture(resource), QSize(226, 114), QIcon::Normal), expected);
}

// Where Qt reads no SVG, a screen scaled by 125 %, 150 % or 200 % still gets every picture: the
// rendered one, scaled.
void TestPictures::otherSizesWithoutSvg_data() {
#ifndef Q_OS_WIN
    QSKIP("Qt reads SVG here (see otherSizesComeFromTheSvgFile)");
#endif
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("designed");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("new 125 %") << QStringLiteral(":/pictures/new.svg") << QSize(16, 16)
                               << QSize(20, 20) << QSize(20, 20);
    QTest::newRow("calculator 150 %") << QStringLiteral(":/pictures/calculator.svg")
                                      << QSize(32, 32) << QSize(48, 48) << QSize(48, 48);
    QTest::newRow("leasing 200 %") << QStringLiteral(":/pictures/leasing.svg") << QSize(113, 57)
                                   << QSize(226, 114) << QSize(226, 114);
    QTest::newRow("log 150 %") << QStringLiteral(":/pictures/log.svg") << QSize(16, 15)
                               << QSize(24, 23) << QSize(24, 23);
}

void TestPictures::otherSizesWithoutSvg() {
    QFETCH(QString, resource);
    QFETCH(QSize, designed);
    QFETCH(QSize, asked);
    QFETCH(QSize, drawn);
    const QIcon icon = vardelin::picture(resource);
    const QImage shown = pixels(icon, asked, QIcon::Normal);
    QCOMPARE(shown.size(), drawn);
    QCOMPARE(icon.actualSize(asked), drawn);
    // The same picture: brought back to its designed size, close to the rendered pixels.
    const QImage original = pixels(icon, designed, QIcon::Normal);
    const QImage back =
        shown.scaled(original.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY2(meanDifference(back, original) < 16, qPrintable(resource));
    QVERIFY(!pixels(icon, asked, QIcon::Disabled).isNull());
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
