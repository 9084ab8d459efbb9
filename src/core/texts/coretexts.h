// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every German text that the core shows or writes, exactly as the program has always shown it:
// blanks, umlauts, spelling and the spaced " !!" included. Each log entry begins with a blank.
namespace vardelin::texts {

// The program's name, also the comparison window's title before an evaluation.
inline const QString ProgramName = QStringLiteral("Vardelin");

// The activity log: "Am <date> um <time>" and the entry.
inline const QString EntryDate = QStringLiteral("Am ");
inline const QString EntryTime = QStringLiteral(" um ");
inline const QString CalculatorStartedEntry = QStringLiteral(" wurde der Rechner gestartet");
inline const QString CalculatorNotFoundEntry =
    QStringLiteral(" Calc.exe nicht gefunden. Rechner konnte nicht gestartet werden !");
inline const QString CalculatorFailedEntry =
    QStringLiteral(" Rechner konnte nicht gestartet werden !");
// " wurde eine Berechnung ausgeführt. Fahrzeug 1 = <name> Fahrzeug 2 = <name> >>> <title>"
inline const QString EvaluationEntry =
    QStringLiteral(" wurde eine Berechnung ausgeführt. Fahrzeug 1 = ");
inline const QString EvaluationEntryVehicle2 = QStringLiteral(" Fahrzeug 2 = ");
inline const QString EvaluationEntryTitle = QStringLiteral(" >>> ");

// What a figure's colour says, in words.
inline const QString DearerWord = QStringLiteral("teurer");
inline const QString CheaperWord = QStringLiteral("günstiger");
inline const QString EqualWord = QStringLiteral("gleich");

// The comparison window's title after an evaluation: "Vardelin    <cheaper> ist rentabler !!!"
// or "Vardelin    <name 1> und <name 2> sind identisch !!!".
inline const QString VerdictTitlePrefix = QStringLiteral("Vardelin    ");
inline const QString MoreProfitable = QStringLiteral(" ist rentabler !!!");
inline const QString BothAnd = QStringLiteral(" und ");
inline const QString BothIdentical = QStringLiteral(" sind identisch !!!");

// Message boxes.
inline const QString CalculatorNotFoundMessage =
    QStringLiteral("Calc.exe nicht gefunden\r\nRechner kann nicht gestartet werden !");
inline const QString CalculatorFailedMessage =
    QStringLiteral("Rechner kann nicht gestartet werden !");
inline const QString StartErrorTitle = QStringLiteral("Startfehler  ZX");
inline const QString EmptyLogMessage =
    QStringLiteral("Die Datei ist leer und braucht somit nicht geöffnet zu werden !");
inline const QString EmptyLogTitle = QStringLiteral("Überleg doch mal !!");
inline const QString VersionQueryFailedMessage = QStringLiteral(
    "Das Betriebssystem konnte nicht korrekt erkannt werden:\r\nFehler im API-Aufruf");

} // namespace vardelin::texts
