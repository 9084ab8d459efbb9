/*
 * Paints one image onto one page of the default printer; a failure at the start, on opening or on
 * finishing is thrown as a RuntimeError.
 */
#include "windows/services/qtprinter.h"

#include "core/platform/runtimeerror.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vardelin {

void QtPrinter::print(const QImage& image) {
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() || image.isNull()) {
        throw RuntimeError(PrinterError, QStringLiteral("no default printer"));
    }
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vardelin"));
    printer.setColorMode(QPrinter::Color); // the verdict is told in colour
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw RuntimeError(PrinterError, target.printerName());
    }
    const QRect page = painter.viewport();
    QSize size = image.size();
    // On a page of 4000 by 3000 an image of 500 by 500 becomes 3000 by 3000, with 500 left free at
    // each side.
    size.scale(page.size(), Qt::KeepAspectRatio);
    const QRect placed(page.x() + (page.width() - size.width()) / 2, page.y(), size.width(),
                       size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placed, image);
    // Ended by hand, because the destructor would drop a failure to finish.
    if (!painter.end()) {
        throw RuntimeError(PrinterError, target.printerName());
    }
}

} // namespace vardelin
