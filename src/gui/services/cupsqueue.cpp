// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/services/cupsqueue.h"

#include "core/platform/runtimeerror.h"

#include <QFile>
#include <QLibrary>
#include <cups/cups.h>

namespace vardelin {

namespace {

// The print system's library, loaded at the first print rather than linked: linked, it and the
// libraries it brings (encryption, Kerberos, service discovery) are loaded at every start, which
// the start-up pays in time and memory though most runs never print.
struct CupsFunctions {
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsPrintFile2) printFile2 = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;

    bool complete() const {
        return lastErrorString && freeDests && getNamedDest && addOption && printFile2 &&
               freeOptions;
    }
};

template <typename Function>
void resolve(QLibrary& library, const char* symbol, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(symbol));
}

const CupsFunctions& cups() {
    static const CupsFunctions loaded = [] {
        CupsFunctions functions;
        QLibrary library(QStringLiteral("cups"), 2);
        if (library.load()) { // stays loaded for the rest of the run
            resolve(library, "cupsLastErrorString", functions.lastErrorString);
            resolve(library, "cupsFreeDests", functions.freeDests);
            resolve(library, "cupsGetNamedDest", functions.getNamedDest);
            resolve(library, "cupsAddOption", functions.addOption);
            resolve(library, "cupsPrintFile2", functions.printFile2);
            resolve(library, "cupsFreeOptions", functions.freeOptions);
        }
        return functions;
    }();
    if (!loaded.complete()) {
        throw RuntimeError(PrinterError,
                           QStringLiteral("no print system: libcups.so.2 is missing"));
    }
    return loaded;
}

QString lastError() {
    return QString::fromUtf8(cups().lastErrorString());
}

} // namespace

void CupsQueue::Free::operator()(cups_dest_s* dest) const {
    cups().freeDests(1, dest);
}

CupsQueue CupsQueue::userDefault() {
    cups_dest_t* dest = cups().getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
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
        count =
            cups().addOption(m_dest->options[i].name, m_dest->options[i].value, count, &options);
    }
    count = cups().addOption("document-format", CUPS_FORMAT_PDF, count, &options);
    const QByteArray path = QFile::encodeName(file);
    const QByteArray jobTitle = title.toUtf8();
    const int job = cups().printFile2(CUPS_HTTP_DEFAULT, m_dest->name, path.constData(),
                                      jobTitle.constData(), count, options);
    cups().freeOptions(count, options);
    if (job <= 0) {
        throw RuntimeError(PrinterError, name() + QStringLiteral(": ") + lastError());
    }
    return job;
}

} // namespace vardelin
