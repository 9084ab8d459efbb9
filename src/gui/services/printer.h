// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace vardelin {

// Prints a window's client area with all its controls on the default printer, under one heading
// line with the window's title and the date and time of printing. Throws RuntimeError(PrinterError)
// when there is no default printer, when the page cannot be made, or when the print system does
// not accept the job; a print that returns has been accepted.
class Printer {
public:
    virtual ~Printer() = default;
    virtual void print(QWidget& clientArea, const QString& title, const QString& printedAt) = 0;
};

} // namespace vardelin
