/*
 * Sends a PDF to the user's default CUPS queue: userDefault() finds the queue and submitPdf()
 * prints with its saved options. Failures become a RuntimeError carrying the CUPS message.
 */
#include "windows/services/cupsqueue.h"

#include "core/platform/runtimeerror.h"

#include <QFile>
#include <cups/cups.h>

namespace vardelin {

namespace {

// CUPS keeps only the latest error, so read it before another request.
QString lastError() {
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

void CupsQueue::Free::operator()(cups_dest_s* dest) const {
    cupsFreeDests(1, dest);
}

CupsQueue CupsQueue::userDefault() {
    // A null name asks for the default destination.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) {
        throw RuntimeError(PrinterError, QStringLiteral("no default printer: ") + lastError());
    }
    return CupsQueue(dest);
}

QString CupsQueue::name() const {
    return QString::fromUtf8(m_dest->name);
}

int CupsQueue::submitPdf(const QString& file, const QString& title) const {
    // The user's options for the queue, and the document's type, so that the server need not guess.
    cups_option_t* options = nullptr;
    int count = 0;
    for (int i = 0; i < m_dest->num_options; ++i) {
        // Each call may move the array and returns the new count, so both are carried on.
        count = cupsAddOption(m_dest->options[i].name, m_dest->options[i].value, count, &options);
    }
    // Added last, it replaces a format among the user's options.
    count = cupsAddOption("document-format", CUPS_FORMAT_PDF, count, &options);
    const QByteArray path = QFile::encodeName(file);
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_dest->name, path.constData(),
                                   jobTitle.constData(), count, options);
    // Freed before the check, so that the throw leaks nothing.
    cupsFreeOptions(count, options);
    if (job <= 0) {
        throw RuntimeError(PrinterError, name() + QStringLiteral(": ") + lastError());
    }
    return job;
}

} // namespace vardelin
