// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/services/printer.h"

namespace vardelin {

// Each print makes one PDF page with a fresh QPrinter, drawn at the PDF device's resolution so
// that text and lines stay vector: the heading line, then the client area rendered control by
// control, scaled to the width within margins of 10 mm, aspect kept. The page goes to the user's
// default CUPS queue; the print is done only when the queue has accepted the job. The page is made
// by the print module (printmodule/pdfpage.h), loaded at the first print.
class QtPrinter : public Printer {
public:
    void print(QWidget& clientArea, const QString& title, const QString& printedAt) override;
};

} // namespace vardelin
