// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' pictures on a screen of device pixel ratio 1: drawn from the pixels rendered at
// build time, pixel for pixel what the SVG files give, without loading the SVG library.
#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabewindow.h"
#include "gui/toolkit/pictures.h"
#include "gui/toolkit/renderedpictures.h"
#include "gui/vardelin/vardelinwindow.h"

#include <QFile>
#include <QtTest>

namespace {

bool svgLibraryLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Svg");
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
    // A sharper screen asks for twice the size.
    const QString resource = QStringLiteral(":/pictures/leasing.svg");
    const QImage expected = pixels(QIcon(resource), QSize(226, 114), QIcon::Normal);
    QVERIFY(!expected.isNull());
    QCOMPARE(pixels(vardelin::picture(resource), QSize(226, 114), QIcon::Normal), expected);
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
