// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPainter;
class QPrinter;
class QWidget;

// The printed page as every printer of the program draws it: the PDF writer of the print module
// and the Windows printer share it.
namespace vardelin::printedpage {

// Portrait on the queue's own paper (else QPrinter's for this locale), margins of 10 mm, the
// whole sheet in device pixels.
void layOut(QPrinter& printer, const QString& queue);

// The heading line (title on the left, the date and time of printing on the right), below it the
// client area rendered control by control, scaled to fit within the margins, aspect kept. The
// painter is begun on `printer`, laid out by layOut.
void draw(QPainter& painter, QPrinter& printer, QWidget& clientArea, const QString& title,
          const QString& printedAt);

} // namespace vardelin::printedpage
