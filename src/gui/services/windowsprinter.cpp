// SPDX-License-Identifier: GPL-3.0-or-later
// The printer of the Windows program: the page drawn straight onto the default printer.
#include "core/platform/runtimeerror.h"
#include "gui/services/qtprinter.h"
#include "gui/texts/guitexts.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <QtMath>

namespace vardelin {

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

// Straight to the default printer through Qt's Windows print support: the spooler has the job
// once EndDoc succeeds, which QPainter::end reports.
void QtPrinter::print(QWidget& clientArea, const QString& title, const QString& printedAt) {
    const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull()) {
        throw RuntimeError(PrinterError, QStringLiteral("no default printer"));
    }
    QPrinter printer(queue, QPrinter::HighResolution);
    printer.setDocName(texts::ProgramName);
    printer.setColorMode(QPrinter::Color); // the verdict is told in colour
    printer.setPageLayout(QPageLayout(paperOf(queue.printerName(), printer), QPageLayout::Portrait,
                                      QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                      QPageLayout::Millimeter));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw RuntimeError(PrinterError, QStringLiteral("cannot print to ") + queue.printerName());
    }
    const int margin = qCeil(MarginMm * printer.resolution() / 25.4);
    const QRect area =
        QRect(0, 0, printer.width(), printer.height()).adjusted(margin, margin, -margin, -margin);
    drawPage(painter, area, printer.resolution(), clientArea, title, printedAt);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw RuntimeError(PrinterError, QStringLiteral("not accepted by ") + queue.printerName());
    }
}

} // namespace vardelin
