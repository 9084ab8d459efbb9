// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/printmodule/pdfpage.h"
#include "gui/printmodule/printedpage.h"

#include "gui/texts/guitexts.h"

#include <QPainter>
#include <QPrinter>
#include <type_traits>

namespace {

// Writes the client area of a window as a page in a PDF file. The exported function at the end
// only passes its arguments to writePdfPage(), which sets up the printer, leaves paper and drawing
// to printedpage, and reports a failure by false and a text in error.
bool writePdfPage(QWidget& clientArea, const QString& title, const QString& printedAt,
                  const QString& queue, const QString& file, QString& error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(vardelin::texts::ProgramName);
    printer.setCreator(vardelin::texts::ProgramName);
    printer.setColorMode(QPrinter::Color); // the verdict is told in colour
    // Done before begin(), as a new page layout does not reach a page already being painted.
    vardelin::printedpage::layOut(printer, queue);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("cannot write ") + file;
        return false;
    }
    vardelin::printedpage::draw(painter, printer, clientArea, title, printedAt);
    // A begin() that worked does not settle the matter: the output is finished here, so this
    // result counts as well.
    if (!painter.end()) {
        error = QStringLiteral("cannot write ") + file;
        return false;
    }
    return true;
}

} // namespace

// The type the program expects, checked where the writer is defined.
static_assert(std::is_same_v<decltype(&vardelin_write_pdf_page), vardelin::pdfpage::Write>);

// C linkage keeps the name plain for the lookup by WriteSymbol. The assertion above compares only
// the type, so a new name has to be entered there too.
extern "C" Q_DECL_EXPORT bool vardelin_write_pdf_page(QWidget& clientArea, const QString& title,
                                                      const QString& printedAt,
                                                      const QString& queue, const QString& file,
                                                      QString& error) {
    return writePdfPage(clientArea, title, printedAt, queue, file, error);
}
