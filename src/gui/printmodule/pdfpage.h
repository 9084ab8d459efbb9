// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The printed page, made in a module of its own (libvardelin_print) that the program loads at its
// first print, so that a start loads no Qt Print Support for a print that may never come.
namespace vardelin::pdfpage {

// Writes one PDF page to `file` on the paper of the queue `queue`: the heading line (title on the
// left, the date and time of printing on the right), below it the client area rendered control by
// control, scaled to the width within margins of 10 mm, aspect kept. False, with the reason in
// `error`, when the file cannot be written.
using Write = bool (*)(QWidget& clientArea, const QString& title, const QString& printedAt,
                       const QString& queue, const QString& file, QString& error);

// The name the module gives its writer.
inline constexpr char WriteSymbol[] = "vardelin_write_pdf_page";

} // namespace vardelin::pdfpage

// The writer (a pdfpage::Write): looked up by its name in the module, or linked in where Qt is a
// static library.
extern "C" bool vardelin_write_pdf_page(QWidget& clientArea, const QString& title,
                                        const QString& printedAt, const QString& queue,
                                        const QString& file, QString& error);
