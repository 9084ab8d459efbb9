// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

struct cups_dest_s;

namespace vardelin {

// The user's default print queue as the print system chooses it (LPDEST, PRINTER, the user's
// lpoptions, the server's default), with the user's options for it. Qt's own print engine hands
// its job to the print system without looking at the answer, so a refused job would pass for
// printed; this queue reports it.
class CupsQueue {
public:
    // Throws RuntimeError(PrinterError) when there is no default queue or no print server.
    static CupsQueue userDefault();

    QString name() const;
    // Hands a PDF file to the queue and returns the job's number. Throws RuntimeError(PrinterError)
    // with the print system's reason when the job is not accepted (a queue that rejects jobs, a
    // queue that is gone, a server that cannot be reached).
    int submitPdf(const QString& file, const QString& title) const;

private:
    struct Free {
        void operator()(cups_dest_s* dest) const;
    };
    explicit CupsQueue(cups_dest_s* dest)
        : m_dest(dest) {}
    std::unique_ptr<cups_dest_s, Free> m_dest;
};

} // namespace vardelin
