// SPDX-License-Identifier: GPL-3.0-or-later
// The floor's pictures: the program's pixels rendered at build time, handed to Qt as they are.
#include "floorwindows.h"

#include "gui/toolkit/renderedpictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <vector>

// Goes through the rendered pictures one by one and returns the first whose requested size and
// resource both match. With no match qFatal ends the process, so a caller never gets null.
const vardelin::RenderedPicture* picture(const char16_t* resource, QSize requested) {
    for (const vardelin::RenderedPicture& one : vardelin::renderedPictures()) {
        if (one.requested == requested && QStringView(one.resource) == QStringView(resource)) {
            return &one;
        }
    }
    qFatal("floor: no rendered picture");
}

// The QImage borrows the pixels without copying them, so they must be 32-bit premultiplied ARGB
// with no padding between rows: a picture 16 wide has rows of 64 bytes.
QPixmap pixmap(const vardelin::RenderedPicture* picture) {
    return QPixmap::fromImage(QImage(
        reinterpret_cast<const uchar*>(picture->pixels), picture->size.width(),
        picture->size.height(), picture->size.width() * 4, QImage::Format_ARGB32_Premultiplied));
}

namespace {

// Each size drawn from the pixels rendered for exactly that requested size, as the program's icons
// draw them; no other size is asked for in the floor's windows.
class RenderedEngine : public QIconEngine {
public:
    explicit RenderedEngine(std::vector<const vardelin::RenderedPicture*> pictures)
        : m_pictures(std::move(pictures)) {}
    // Mode and state are ignored, so a disabled icon looks like a normal one. A size without a
    // picture gives a null pixmap, not a scaled one.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const vardelin::RenderedPicture* picture = find(size);
        // The leading :: is needed, since the member of the same name hides the free function
        // here.
        return picture != nullptr ? ::pixmap(picture) : QPixmap();
    }
    // Gives the size the pixels really have, which may differ from the requested size used as the
    // key.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const vardelin::RenderedPicture* picture = find(size);
        return picture != nullptr ? picture->size : QSize();
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const vardelin::RenderedPicture* picture : m_pictures) {
            sizes << picture->requested;
        }
        return sizes;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Drawn unscaled from the top left corner; the rectangle's size must equal a requested
        // size, or nothing is drawn.
        painter->drawPixmap(rect.topLeft(), pixmap(rect.size(), mode, state));
    }
    bool isNull() override { return m_pictures.empty(); }
    QIconEngine* clone() const override { return new RenderedEngine(m_pictures); }

private:
    const vardelin::RenderedPicture* find(QSize size) const {
        for (const vardelin::RenderedPicture* picture : m_pictures) {
            if (picture->requested == size) {
                return picture;
            }
        }
        return nullptr;
    }
    // Not owned: clones copy only these pointers, so the pictures must outlive every icon made
    // from them.
    std::vector<const vardelin::RenderedPicture*> m_pictures;
};

} // namespace

// The QIcon takes ownership of the engine. An empty list gives a null icon.
QIcon icon(std::initializer_list<const vardelin::RenderedPicture*> pictures) {
    return QIcon(new RenderedEngine(pictures));
}
