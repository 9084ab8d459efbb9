// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/printmodule/printedpage.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <QtMath>

namespace vardelin::printedpage {

namespace {

constexpr double MarginMm = 10;
constexpr double HeadingGapMm = 4;

// The queue's own paper where it names one, else what QPrinter takes for this locale.
QPageSize paperOf(const QString& queue, const QPrinter& printer) {
    const QPageSize paper = QPrinterInfo::printerInfo(queue).defaultPageSize();
    return paper.isValid() ? paper : printer.pageLayout().pageSize();
}

void drawPage(QPainter& painter, const QRect& area, int dpi, QWidget& clientArea,
              const QString& title, const QString& printedAt) {
    // The heading: the title on the left, the date and time of printing on the right, one line.
    QFont font = clientArea.font();
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics plain = painter.fontMetrics();
    const int stampWidth = plain.horizontalAdvance(printedAt);
    painter.drawText(area, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, printedAt);
    font.setBold(true);
    painter.setFont(font);
    const int titleWidth =
        area.width() - stampWidth - plain.horizontalAdvance(QStringLiteral("MM"));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title, Qt::ElideRight, titleWidth));

    // The client area below it, as large as the page allows, its aspect kept.
    const int top = painter.fontMetrics().height() + qRound(HeadingGapMm * dpi / 25.4);
    const QRect room(area.left(), area.top() + top, area.width(), area.height() - top);
    const double scale = qMin(double(room.width()) / clientArea.width(),
                              double(room.height()) / clientArea.height());
    // QWidget::render turns everything into one bitmap when its painter is a printer's; recorded
    // into a QPicture first, the controls keep their text and lines, which the printer's painter
    // then draws at its own resolution.
    QPicture picture;
    {
        QPainter recorder(&picture);
        clientArea.render(&recorder, QPoint(), QRegion(),
                          QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter.translate(room.left() + (room.width() - clientArea.width() * scale) / 2, room.top());
    // A picture plays at its physical size: from its own resolution to the device's.
    painter.scale(scale * picture.logicalDpiX() / painter.device()->logicalDpiX(),
                  scale * picture.logicalDpiY() / painter.device()->logicalDpiY());
    painter.drawPicture(0, 0, picture);
}

} // namespace

void layOut(QPrinter& printer, const QString& queue) {
    printer.setPageLayout(QPageLayout(paperOf(queue, printer), QPageLayout::Portrait,
                                      QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                      QPageLayout::Millimeter));
    // The whole sheet, with the margins counted here in whole device pixels rounded up, so that
    // they are never less than 10 mm (the layout's own paint area rounds them down).
    printer.setFullPage(true);
}

void draw(QPainter& painter, QPrinter& printer, QWidget& clientArea, const QString& title,
          const QString& printedAt) {
    const int margin = qCeil(MarginMm * printer.resolution() / 25.4);
    const QRect area =
        QRect(0, 0, printer.width(), printer.height()).adjusted(margin, margin, -margin, -margin);
    drawPage(painter, area, printer.resolution(), clientArea, title, printedAt);
}

} // namespace vardelin::printedpage
