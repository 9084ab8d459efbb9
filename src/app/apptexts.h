// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every German text of the command line, as the program writes it on standard output or standard
// error. The display check's messages are beside it in displaycheck.cpp; the windows' texts are
// in gui/texts/guitexts.h.
namespace vardelin::texts {

inline const QString HelpText = QStringLiteral(
    "Aufruf: vardelin [Option]\n"
    "Vergleicht die Leasingkosten zweier Fahrzeuge.\n"
    "\n"
    "Ohne Option öffnet sich das Fenster \"Fahrzeugtypeingabe\".\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     zeigt diese Hilfe an und endet\n"
    "  -v, --version  zeigt die Version an und endet\n"
    "\n"
    "Dazu versteht Vardelin die Optionen von Qt, zum Beispiel -platform, -display und -style.\n");
// "Vardelin <version>"
inline const QString VersionText = QStringLiteral("Vardelin %1\n");
// The arguments passed over, each in quotes, joined by ", ".
inline const QString ArgumentsPassedOver =
    QStringLiteral("Vardelin nimmt keine Argumente an und übergeht %1.\n");

} // namespace vardelin::texts
