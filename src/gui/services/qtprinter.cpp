// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/services/qtprinter.h"

#include "core/diagnostics/diagnostics.h"
#include "core/platform/runtimeerror.h"
#include "gui/printmodule/pdfpage.h"
#include "gui/services/cupsqueue.h"
#include "gui/services/loadablemodule.h"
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
// The places of this very program's print module, in the order they are tried: beside the
// executable, where an installed tree was put as a whole (VARDELIN_PRINT_MODULE, relative to the
// executable's folder), and where it was installed (VARDELIN_INSTALLED_PRINT_MODULE), for an
// executable copied alone into a folder of the user's; before them the build folder, for a
// program run from there. The places come only from where the executable is and from the build,
// never from the environment or the working folder.
QStringList printModulePlaces() {
    const QString folder = QCoreApplication::applicationDirPath();
#ifdef VARDELIN_BUILD_DIR
    const QString build = QDir(QStringLiteral(VARDELIN_BUILD_DIR)).canonicalPath();
    if (!build.isEmpty() && QDir(folder).canonicalPath().startsWith(build + QLatin1Char('/'))) {
        return {QStringLiteral(VARDELIN_BUILT_PRINT_MODULE)};
    }
#endif
    QStringList places = {
        QDir::cleanPath(folder + QLatin1Char('/') + QStringLiteral(VARDELIN_PRINT_MODULE))};
    if (const QString installed = QStringLiteral(VARDELIN_INSTALLED_PRINT_MODULE);
        !places.contains(installed)) {
        places << installed;
    }
    return places;
}

// The first place whose module no other user can have put there (see loadablePath) and that
// loads. Each place passed over is said in vardelin.print, and all of them where none will do.
pdfpage::Write pdfPageWriter() {
    static QLibrary module;
    static pdfpage::Write writer = nullptr;
    if (writer != nullptr) {
        return writer;
    }
    QStringList passedOver;
    for (const QString& place : printModulePlaces()) {
        QString why;
        const QString path = loadablePath(place, why);
        if (!path.isEmpty()) {
            module.setFileName(path);
            writer = reinterpret_cast<pdfpage::Write>(module.resolve(pdfpage::WriteSymbol));
            if (writer != nullptr) {
                return writer;
            }
            why = module.errorString();
            module.unload();
        }
        passedOver << place + QStringLiteral(": ") + why;
        qCInfo(lcPrint).noquote() << "print module passed over:" << passedOver.constLast();
    }
    throw RuntimeError(PrinterError, QStringLiteral("no print module to load (") +
                                         passedOver.join(QStringLiteral("; ")) + QLatin1Char(')'));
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
