// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/pictures.h"

#include "gui/toolkit/renderedpictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <optional>

namespace vardelin {

namespace {

const RenderedPicture* rendered(const QString& resource, QSize size) {
    for (const RenderedPicture& picture : renderedPictures()) {
        if (picture.requested == size && resource == QStringView(picture.resource)) {
            return &picture;
        }
    }
    return nullptr;
}

// The rendered picture of a resource to scale for a size that was not rendered: the smallest
// that covers the size, else the largest.
const RenderedPicture* nearest(const QString& resource, QSize size) {
    const RenderedPicture* best = nullptr;
    for (const RenderedPicture& picture : renderedPictures()) {
        if (resource != QStringView(picture.resource)) {
            continue;
        }
        const auto covers = [size](const RenderedPicture& p) {
            return p.size.width() >= size.width() && p.size.height() >= size.height();
        };
        const auto area = [](const RenderedPicture& p) { return p.size.width() * p.size.height(); };
        if (best == nullptr ||
            (covers(picture) && (!covers(*best) || area(picture) < area(*best))) ||
            (!covers(picture) && !covers(*best) && area(picture) > area(*best))) {
            best = &picture;
        }
    }
    return best;
}

QPixmap toPixmap(const RenderedPicture& picture) {
    // The image only borrows the pixels; the pixmap takes a copy of its own.
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.size.width(),
                       picture.size.height(), picture.size.width() * 4,
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);
}

class RenderedIconEngine : public QIconEngine {
public:
    explicit RenderedIconEngine(QString resource)
        : m_resource(std::move(resource)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const RenderedPicture* picture = state == QIcon::Off ? rendered(m_resource, size) : nullptr;
        QPixmap normal;
        if (picture != nullptr) {
            normal = toPixmap(*picture);
        } else if (QPixmap drawn = svg().pixmap(size, 1.0, mode, state); !drawn.isNull()) {
            return drawn;
        } else if (const RenderedPicture* other = nearest(m_resource, size)) {
            // A build whose Qt reads no SVG (the static Qt of the Windows program) scales the
            // rendered pixels for a screen that wants another size, rather than draw nothing.
            normal = toPixmap(*other).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        } else {
            return drawn;
        }
        if (mode == QIcon::Normal) {
            return normal;
        }
        // A disabled or selected picture is made from the normal one by the style, as the SVG
        // icon engine makes it.
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (const RenderedPicture* picture = rendered(m_resource, size);
            picture != nullptr && state == QIcon::Off) {
            return picture->size;
        }
        if (const QSize drawn = svg().actualSize(size, mode, state); drawn.isValid()) {
            return drawn;
        }
        const RenderedPicture* other = nearest(m_resource, size);
        return other ? other->size.scaled(size, Qt::KeepAspectRatio) : QSize();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        svg().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new RenderedIconEngine(m_resource); }

private:
    const QIcon& svg() {
        if (!m_svg) {
            m_svg.emplace(m_resource);
        }
        return *m_svg;
    }

    QString m_resource;
    std::optional<QIcon> m_svg;
};

} // namespace

QIcon picture(const QString& resource) {
    return QIcon(new RenderedIconEngine(resource));
}

QPixmap picturePixmap(const QString& resource, QSize size) {
    return picture(resource).pixmap(size);
}

} // namespace vardelin
