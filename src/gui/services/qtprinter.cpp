// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/services/qtprinter.h"

#include "core/platform/runtimeerror.h"
#include "gui/printmodule/pdfpage.h"
#include "gui/services/cupsqueue.h"
#include "gui/texts/guitexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTemporaryFile>

namespace vardelin {

namespace {

#ifdef VARDELIN_PRINT_LINKED
pdfpage::Write pdfPageWriter() {
    return vardelin_write_pdf_page;
}
#else
// The print module of this very program: beside the executable where it is installed
// (VARDELIN_PRINT_MODULE, relative to the folder of the executable), or in its build folder for
// a program run from there. The place comes only from where the executable is, never from the
// environment or the working folder.
QString printModulePath() {
    const QString folder = QCoreApplication::applicationDirPath();
#ifdef VARDELIN_BUILD_DIR
    const QString build = QDir(QStringLiteral(VARDELIN_BUILD_DIR)).canonicalPath();
    if (!build.isEmpty() && QDir(folder).canonicalPath().startsWith(build + QLatin1Char('/'))) {
        return QStringLiteral(VARDELIN_BUILT_PRINT_MODULE);
    }
#endif
    return QDir::cleanPath(folder + QLatin1Char('/') + QStringLiteral(VARDELIN_PRINT_MODULE));
}

pdfpage::Write pdfPageWriter() {
    static QLibrary module;
    static pdfpage::Write writer = nullptr;
    if (writer == nullptr) {
        module.setFileName(printModulePath());
        writer = reinterpret_cast<pdfpage::Write>(module.resolve(pdfpage::WriteSymbol));
        if (writer == nullptr) {
            throw RuntimeError(PrinterError, module.errorString());
        }
    }
    return writer;
}
#endif

} // namespace

void QtPrinter::print(QWidget& clientArea, const QString& title, const QString& printedAt) {
    const pdfpage::Write writePdfPage = pdfPageWriter();
    const CupsQueue queue = CupsQueue::userDefault();

    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/vardelin-print-XXXXXX.pdf"));
    if (!pdf.open()) {
        throw RuntimeError(PrinterError, pdf.errorString());
    }
    QString error;
    if (!writePdfPage(clientArea, title, printedAt, queue.name(), pdf.fileName(), error)) {
        throw RuntimeError(PrinterError, error);
    }
    queue.submitPdf(pdf.fileName(), texts::ProgramName);
}

} // namespace vardelin
