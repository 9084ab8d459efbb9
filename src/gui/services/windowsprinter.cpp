// SPDX-License-Identifier: GPL-3.0-or-later
// The printer of the Windows program: the page drawn straight onto the default printer.
#include "core/platform/runtimeerror.h"
#include "gui/printmodule/printedpage.h"
#include "gui/services/qtprinter.h"
#include "gui/texts/guitexts.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vardelin {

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
    printedpage::layOut(printer, queue.printerName());
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw RuntimeError(PrinterError, QStringLiteral("cannot print to ") + queue.printerName());
    }
    printedpage::draw(painter, printer, clientArea, title, printedAt);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw RuntimeError(PrinterError, QStringLiteral("not accepted by ") + queue.printerName());
    }
}

} // namespace vardelin
