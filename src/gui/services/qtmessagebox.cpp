// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/services/qtmessagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace vardelin {

// Shows a message in a modal box and returns once it is closed, with the program's own title where
// the caller gives none.
QtMessageBox::QtMessageBox(const ProgramFacts& facts)
    : m_facts(facts) {}

void QtMessageBox::show(const QString& text, int style, const QString& title) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (style == StopIcon) {
        icon = QMessageBox::Critical;
    } else if (style == InformationIcon) {
        icon = QMessageBox::Information;
    }
    QString shown = text;
    // "a\r\nb" becomes "a\nb", so no carriage return reaches the box.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, title.isEmpty() ? m_facts.title() : title, shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Otherwise Qt guesses the format and could render a text containing tags as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace vardelin
